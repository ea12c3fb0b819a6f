#pragma once

#include <string>
#include <vector>

// One step of a scenario: its verb and arguments; the last argument is the
// rest of the line with its escapes resolved.
struct Step {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string source; // the line as written, for reports
};

struct Scenario {
    std::string title;
    int line = 0;
    std::vector<Step> steps;
};

struct ScenarioFile {
    std::string path;
    std::vector<Scenario> scenarios;
    std::vector<std::string> errors; // "path:line: message"
};

ScenarioFile parseScenarioFile(const std::string& path);
ScenarioFile parseScenarioText(const std::string& path, const std::string& text);

// \r \n \t \e \b \s \\ stand for CR, LF (Enter), Tab, Escape, Backspace, a
// blank and a backslash.
std::string unescape(const std::string& text);
// The reverse, to show texts with control characters in reports.
std::string escape(const std::string& text);
