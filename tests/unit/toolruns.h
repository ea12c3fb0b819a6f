#pragma once

// A program's terminal arguments as rfm-words takes them ("--decode C623"
// for Tarnwick is "decode --module Tarnwick C623"), so that a test of the
// programs' options checks rfm-words too: both run the same code and must
// give the same bytes.

#include "chipprofile.h"
#include "options.h"
#include "programs.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Nothing for arguments that have no rfm-words form: help and version,
// which each front words its own way, and no mode or two modes at once.
inline std::optional<std::vector<std::string>> asToolArguments(const ChipProfile& profile,
    const std::vector<std::string>& arguments, const std::string& settingsFile)
{
    std::string command;
    std::vector<std::string> rest;
    bool settings = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            rest.insert(rest.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
            break;
        }
        if (argument == "--help" || argument == "-h" || argument == "--version")
            return std::nullopt;
        settings = settings || argument.rfind("--settings", 0) == 0;
        const Terminal::ModeRow* mode = nullptr;
        for (const Terminal::ModeRow& row : Terminal::modeTable())
            if (row.option != nullptr
                && (argument == row.option || (row.optionTakesValue && argument.rfind(std::string(row.option) + '=', 0) == 0)))
                mode = &row;
        if (mode == nullptr) {
            rest.push_back(argument);
            continue;
        }
        if (!command.empty())
            return std::nullopt;
        command = mode->command;
        if (mode->optionTakesValue) {
            if (argument != mode->option)
                rest.push_back("--with" + argument.substr(std::string(mode->option).size()));
            else if (i + 1 < arguments.size())
                rest.insert(rest.end(), {"--with", arguments[++i]});
            else
                return std::nullopt;
        }
    }
    // rfm-words has no settings file of its own: an import needs one named.
    if (command.empty() || (command == "import" && settingsFile.empty() && !settings))
        return std::nullopt;
    std::vector<std::string> tool = {command, "--module", profile.title};
    if (!settingsFile.empty() && !settings)
        tool.insert(tool.end(), {"--settings", settingsFile});
    tool.insert(tool.end(), rest.begin(), rest.end());
    return tool;
}

// Runs the arguments through rfm-words as well and expects what the program
// gave (`code`, `out`, `err`), unless the program found the arguments wrong,
// which each front tells in its own name.
inline void expectToolGivesTheSame(const ChipProfile& profile, const std::vector<std::string>& arguments,
    const std::string& input, const std::string& settingsFile, int code, const std::string& out, const std::string& err)
{
    const std::optional<std::vector<std::string>> tool = asToolArguments(profile, arguments, settingsFile);
    if (!tool || err.find("\nTry '") != std::string::npos)
        return;
    std::istringstream toolIn(input);
    std::ostringstream toolOut;
    std::ostringstream toolErr;
    const int toolCode = Terminal::runTool(pairPartners(), *tool, toolIn, toolOut, toolErr, false, "test");
    SCOPED_TRACE("rfm-words " + ::testing::PrintToString(*tool));
    EXPECT_EQ(toolCode, code);
    EXPECT_EQ(toolOut.str(), out);
    EXPECT_EQ(toolErr.str(), err);
}
