#include "modes.h"

#include "pairlinks.h"
#include "setups.h"
#include "terminal.h"
#include "textencoding.h"
#include "words.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

namespace {

// --- Pairs ----------------------------------------------------------------------

// The rows of one direction as a table: a heading line that names both
// sides, a line of what each does on air, then one line a check with its
// result first, so that a warning stands out at the start of its line.
void writeLink(const PairCheck::Partners& partners, const PairSide& sender, const PairSide& receiver,
    const std::vector<PairCheck::Row>& rows, std::ostream& out)
{
    out << sideName(sender) << ' ' << sender.setup << "  ->  " << sideName(receiver) << ' ' << receiver.setup << '\n'
        << "Sender:   " << partners.summary(sender.editor) << '\n'
        << "Receiver: " << partners.summary(receiver.editor) << '\n';
    const auto cell = [](const std::string& text) { return text.empty() ? std::string("-") : text; };
    // Columns in characters, not bytes: "±" takes one column and two bytes.
    const auto width = [](const std::string& text) {
        return static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
    };
    std::size_t widths[5] = {std::string("WARNING").size(), std::string("Check").size(), std::string("Source").size(),
        std::string("Sender").size(), std::string("Receiver").size()};
    for (const PairCheck::Row& row : rows) {
        widths[1] = std::max(widths[1], width(row.check));
        widths[2] = std::max(widths[2], width(row.source));
        widths[3] = std::max(widths[3], width(cell(row.sender)));
        widths[4] = std::max(widths[4], width(cell(row.receiver)));
    }
    const auto line = [&](const std::string (&cells)[6]) {
        std::string text;
        for (std::size_t i = 0; i < 5; ++i)
            text += cells[i] + std::string(widths[i] - width(cells[i]) + 2, ' ');
        out << text << cells[5] << '\n';
    };
    line({"Result", "Check", "Source", "Sender", "Receiver", "Formula"});
    for (const PairCheck::Row& row : rows)
        line({PairCheck::levelName(row.level), row.check, row.source, cell(row.sender), cell(row.receiver), row.formula});
}

nlohmann::json sideJson(const PairCheck::Partners& partners, const PairSide& side)
{
    return {{"program", side.profile.title}, {"module", moduleName(side.profile)}, {"setup", side.setup},
        {"summary", partners.summary(side.editor)}};
}

// The program of the registry that `name` names, in any case; for
// rfm-words also by its module ("rfm02").
const std::function<const ChipProfile&()>* findProgram(const PairCheck::Partners& partners, const std::string& name,
    Front front)
{
    for (const auto& [program, profile] : partners.programs)
        if (equalIgnoringAsciiCase(program, name) || (front == Front::Words && equalIgnoringAsciiCase(moduleName(profile()), name)))
            return &profile;
    return nullptr;
}

} // namespace

int pair(const ChipProfile& profile, const Options& options, const PairCheck::Partners* partners, std::istream& in,
    std::ostream& out, std::ostream& err, const SettingsPlace& settings)
{
    if (partners == nullptr || partners->programs.empty())
        return badArguments(profile, "--pair: this build knows no programs to pair with", err);
    const std::string& argument = *options.pair;
    const auto colon = argument.find(':');
    const std::string names = programNames(partners);
    if (colon == std::string::npos || colon == 0 || colon + 1 == argument.size())
        return badArguments(profile, "--pair needs PROGRAM:SETUP, such as Quessel:tx.cfg (PROGRAM is one of " + names + ")", err);
    const std::string program = argument.substr(0, colon);
    const auto* named = findProgram(*partners, program, options.front);
    if (named == nullptr)
        return badArguments(profile, "--pair: no program '" + shown(Word{program, false}) + "' (one of " + names + ")", err);
    const ChipProfile& other = (*named)();

    const Outcome<SetupText> text = readSetup(argument.substr(colon + 1), in);
    if (!text) {
        err << text.failure().message << '\n';
        return kBadArguments;
    }
    Notes notes(err, options.json);
    const std::unique_ptr<Session> theirs = loadSetup(other, text.value(), notes, options.front, rulesOf(options));
    if (!theirs)
        return kBadArguments;
    // This program's side: the setups named after the options, laid over the
    // power-on words in turn, else the settings file as the window would start.
    std::string ourFile;
    const std::unique_ptr<Session> ours = ownSetup(profile, options, in, notes, settings, ourFile);
    if (!ours)
        return kBadArguments;
    const PairSide mine{profile, ours->editor(), ourFile.empty() ? "(power-on words)" : ourFile};
    const PairSide their{other, theirs->editor(), text.value().name};
    const std::vector<PairLink> found = pairLinks(*partners, mine, their, options.pairOptions);
    if (found.empty()) {
        err << profile.title << ": " << noLinkReason(*partners, mine, their) << '\n';
        return kBadArguments;
    }
    nlohmann::json links = nlohmann::json::array();
    bool allOk = true;
    for (const PairLink& link : found) {
        for (const PairCheck::Row& row : link.rows)
            allOk = allOk && !PairCheck::fails(row.level, options.strict);
        if (options.json) {
            nlohmann::json list = nlohmann::json::array();
            for (const PairCheck::Row& row : link.rows)
                list.push_back({{"check", row.check}, {"source", row.source}, {"sender", row.sender},
                    {"receiver", row.receiver}, {"formula", row.formula}, {"level", PairCheck::levelName(row.level)}});
            links.push_back({{"sender", sideJson(*partners, *link.sender)},
                {"receiver", sideJson(*partners, *link.receiver)}, {"rows", std::move(list)}});
        } else {
            if (&link != &found.front())
                out << '\n';
            writeLink(*partners, *link.sender, *link.receiver, link.rows, out);
        }
    }
    if (options.json)
        Entries::writeJson(profile, out, notes.withNotes({{"ok", allOk}, {"strict", options.strict}, {"links", std::move(links)}}));
    return allOk ? kSuccess : kBadWord;
}

} // namespace Terminal
