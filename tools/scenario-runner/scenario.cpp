#include "scenario.h"

#include <fstream>
#include <map>
#include <sstream>

namespace {

// How many arguments each verb takes; the last one is the rest of the line.
// -1: none or one (the rest of the line, possibly missing).
const std::map<std::string, int>& arity()
{
    static const std::map<std::string, int> table{
        {"program", 1}, {"settings", -1}, {"start", 0}, {"tab", 1}, {"jump", 1},
        {"type", 2}, {"keys", 2}, {"press", 1}, {"paste", 2}, {"enter", 1},
        {"leave", 1}, {"click", 1}, {"shortcut", 1}, {"choose", 2}, {"answer", 1}, {"close", 0},
        {"restart", 0}, {"expect", 2}, {"expect-caption", 2}, {"expect-readonly", 2},
        {"expect-word", 2}, {"expect-tab", 1}, {"expect-focus", 1}, {"expect-message", 1}, {"expect-question", 1}, {"expect-clipboard", -1},
        {"expect-listing", -1}, {"expect-settings", 2}, {"expect-settings-lines", 1},
        {"expect-no-settings", 0},
    };
    return table;
}

} // namespace

std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'e': out += '\x1b'; break;
        case 'b': out += '\b'; break;
        case 's': out += ' '; break;
        case '\\': out += '\\'; break;
        default:
            out += '\\';
            out += text[i];
        }
    }
    return out;
}

std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\x1b': out += "\\e"; break;
        case '\b': out += "\\b"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

ScenarioFile parseScenarioText(const std::string& path, const std::string& text)
{
    ScenarioFile file;
    file.path = path;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto blank = line.find(' ');
        const std::string verb = line.substr(0, blank);
        std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        const bool hasRest = blank != std::string::npos;
        auto error = [&](const std::string& message) {
            file.errors.push_back(path + ":" + std::to_string(number) + ": " + message);
        };

        if (verb == "scenario") {
            file.scenarios.push_back({rest, number, {}});
            continue;
        }
        if (file.scenarios.empty()) {
            error("step before the first scenario line: " + line);
            continue;
        }
        const auto it = arity().find(verb);
        if (it == arity().end()) {
            error("unknown step: " + verb);
            continue;
        }
        Step step;
        step.line = number;
        step.verb = verb;
        step.source = line;
        int count = it->second;
        if (count == -1) {
            step.args.push_back(hasRest ? unescape(rest) : std::string());
        } else {
            for (int a = 0; a < count - 1; ++a) {
                const auto space = rest.find(' ');
                step.args.push_back(rest.substr(0, space));
                rest = space == std::string::npos ? std::string() : rest.substr(space + 1);
            }
            if (count > 0)
                step.args.push_back(unescape(rest));
            if (count > 0 && !hasRest) {
                error("missing argument: " + line);
                continue;
            }
        }
        file.scenarios.back().steps.push_back(step);
    }
    return file;
}

ScenarioFile parseScenarioFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScenarioFile file;
        file.path = path;
        file.errors.push_back(path + ": cannot be read");
        return file;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScenarioText(path, text.str());
}
