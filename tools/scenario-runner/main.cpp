// scenario-runner [--window] FILE...
// Runs scenario files against the editor model, or with --window against the
// real main window on Qt's offscreen platform. Prints one line per failing
// step and a last line "N passed, M failed"; exits non-zero on any failure.

#include "modelsession.h"
#include "programs.h"
#include "scenario.h"
#include "windowsession.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>

namespace fs = std::filesystem;

namespace {

// A new empty folder for one program session.
fs::path newFolder()
{
    static std::mt19937_64 random{std::random_device{}()};
    for (;;) {
        fs::path folder = fs::temp_directory_path() / ("scenario-" + std::to_string(random()));
        if (fs::create_directory(folder))
            return folder;
    }
}

class ScenarioRun {
public:
    ScenarioRun(const ScenarioFile& file, bool window) : file_(file), window_(window) {}

    ~ScenarioRun()
    {
        session_.reset();
        std::error_code ignored;
        for (const fs::path& folder : folders_)
            fs::remove_all(folder, ignored);
    }

    // Runs one scenario; returns the lines of its failures.
    std::vector<std::string> run(const Scenario& scenario)
    {
        for (const Step& step : scenario.steps) {
            try {
                perform(step);
            } catch (const StepError& error) {
                fail(step, error.what());
            } catch (const std::exception& error) {
                fail(step, std::string("error: ") + error.what());
            }
            for (const std::string& problem : dialogs_.problems)
                fail(step, problem);
            dialogs_.problems.clear();
        }
        const int last = scenario.steps.empty() ? scenario.line : scenario.steps.back().line;
        for (const std::string& message : dialogs_.messages)
            failures_.push_back(where(last) + "message box never checked: \"" + escape(message) + "\"");
        for (std::size_t i = 0; i < dialogs_.answers.size(); ++i)
            failures_.push_back(where(last) + "a queued answer was never asked for");
        return failures_;
    }

private:
    std::string where(int line) const { return file_.path + ":" + std::to_string(line) + ": "; }

    void fail(const Step& step, const std::string& what)
    {
        failures_.push_back(where(step.line) + step.source + ": " + what);
    }

    void expectEqual(const Step& step, const std::string& expected, const std::string& found)
    {
        if (expected != found)
            fail(step, "expected \"" + escape(expected) + "\", found \"" + escape(found) + "\"");
    }

    // The oldest box of a kind not yet checked had this text.
    void expectOldest(const Step& step, std::deque<std::string>& shown, const char* kind)
    {
        if (shown.empty()) {
            fail(step, std::string("expected the ") + kind + " \"" + escape(step.args[0]) + "\", found none");
            return;
        }
        const std::string text = shown.front();
        shown.pop_front();
        expectEqual(step, step.args[0], text);
    }

    static int number(const std::string& text)
    {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used != text.size())
            throw StepError("not a number: " + text);
        return value;
    }

    Session& session()
    {
        if (!session_)
            throw StepError("no program: the scenario needs a program step first");
        if (!started_) {
            session_->start();
            started_ = true;
        }
        return *session_;
    }

    void openSession()
    {
        const ChipProfile& profile = programs().at(program_)();
        if (window_)
            session_ = std::make_unique<WindowSession>(profile, folder_.string(), dialogs_);
        else
            session_ = std::make_unique<ModelSession>(profile, folder_.string(), dialogs_);
        started_ = false;
    }

    fs::path settingsFile() const { return folder_ / "~global.cfg"; }

    std::vector<std::string> settingsLines() const
    {
        std::ifstream in(settingsFile(), std::ios::binary);
        if (!in)
            throw StepError("there is no settings file");
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> lines;
        std::string line;
        for (std::size_t i = 0; i < content.size(); ++i) {
            if (content[i] == '\r' || content[i] == '\n') {
                if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                    ++i;
                lines.push_back(line);
                line.clear();
            } else {
                line += content[i];
            }
        }
        if (!line.empty())
            lines.push_back(line);
        return lines;
    }

    void perform(const Step& step)
    {
        const std::string& verb = step.verb;
        const auto& a = step.args;
        if (verb == "program") {
            if (programs().count(a[0]) == 0)
                throw StepError("not supported yet: the program " + a[0]);
            session_.reset();
            program_ = a[0];
            folder_ = newFolder();
            folders_.push_back(folder_);
            openSession();
        } else if (verb == "settings") {
            if (!session_ || started_)
                throw StepError("settings lines go between program and start");
            std::ofstream out(settingsFile(), std::ios::binary | std::ios::app);
            if (!a[0].empty() || step.source.size() > verb.size())
                out << a[0] << "\r\n";
        } else if (verb == "start") {
            session();
        } else if (verb == "answer") {
            if (a[0] == "yes")
                dialogs_.answers.push_back(Dialogs::Answer::Yes);
            else if (a[0] == "no")
                dialogs_.answers.push_back(Dialogs::Answer::No);
            else if (a[0] == "escape")
                dialogs_.answers.push_back(Dialogs::Answer::Cancel);
            else
                throw StepError("answer yes, answer no or answer escape");
        } else if (verb == "restart") {
            if (!session_)
                throw StepError("no program to restart");
            if (started_ && session_->isOpen())
                session_->close();
            session_.reset();
            openSession();
            session();
        } else if (verb == "expect-settings") {
            const auto lines = settingsLines();
            const int n = number(a[0]);
            if (n < 1 || n > static_cast<int>(lines.size()))
                throw StepError("the settings file has no line " + a[0] + " (it has " + std::to_string(lines.size()) + ")");
            expectEqual(step, a[1], lines[static_cast<std::size_t>(n - 1)]);
        } else if (verb == "expect-settings-lines") {
            expectEqual(step, a[0], std::to_string(settingsLines().size()));
        } else if (verb == "expect-no-settings") {
            if (fs::exists(settingsFile()))
                fail(step, "expected no settings file, found one");
        } else if (verb == "expect-message") {
            expectOldest(step, dialogs_.messages, "message");
        } else if (verb == "expect-question") {
            expectOldest(step, dialogs_.questions, "question");
        } else {
            performOnSession(step);
        }
    }

    void performOnSession(const Step& step)
    {
        const std::string& verb = step.verb;
        const auto& a = step.args;
        Session& s = session();
        if (!s.isOpen() && verb.rfind("expect", 0) != 0)
            throw StepError("the program is closed");
        if (verb == "tab")
            s.tab(number(a[0]));
        else if (verb == "jump")
            s.jump(number(a[0]));
        else if (verb == "type")
            s.type(a[0], a[1], true);
        else if (verb == "keys")
            s.type(a[0], a[1], false);
        else if (verb == "press")
            s.press(a[0]);
        else if (verb == "paste")
            s.paste(a[0], a[1]);
        else if (verb == "enter")
            s.enter(a[0]);
        else if (verb == "leave")
            s.leave(a[0]);
        else if (verb == "click")
            s.click(a[0]);
        else if (verb == "choose")
            s.choose(a[0], number(a[1]));
        else if (verb == "shortcut")
            s.shortcut(a[0]);
        else if (verb == "close")
            s.close();
        else if (!s.isOpen())
            throw StepError("the program is closed");
        else if (verb == "expect")
            expectEqual(step, a[1], s.value(a[0]));
        else if (verb == "expect-caption")
            expectEqual(step, a[1], s.caption(a[0]));
        else if (verb == "expect-readonly")
            expectEqual(step, a[1], s.readOnly(a[0]) ? "yes" : "no");
        else if (verb == "expect-focus")
            expectEqual(step, a[0], s.focused());
        else if (verb == "expect-word")
            expectEqual(step, a[1], formatWord(static_cast<CommandWord>(s.word(number(a[0])))));
        else if (verb == "expect-tab") {
            expectEqual(step, a[0], std::to_string(s.currentTab()));
            expectEqual(step, a[0] + " in lstTabs", std::to_string(s.selectedPage()) + " in lstTabs");
        } else if (verb == "expect-clipboard")
            expectEqual(step, a[0], s.clipboard());
        else if (verb == "expect-listing")
            expectEqual(step, a[0], s.listing());
        else
            throw StepError("unknown step " + verb);
    }

    const ScenarioFile& file_;
    bool window_;
    Dialogs dialogs_;
    std::unique_ptr<Session> session_;
    std::string program_;
    fs::path folder_;
    std::vector<fs::path> folders_;
    bool started_ = false;
    std::vector<std::string> failures_;
};

} // namespace

int main(int argc, char* argv[])
{
    bool window = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window")
            window = true;
        else
            paths.push_back(arg);
    }
    if (paths.empty()) {
        std::cerr << "usage: scenario-runner [--window] FILE...\n";
        return 2;
    }

    std::unique_ptr<QApplication> app;
    if (window) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int qtArgc = 1;
        static char name[] = "scenario-runner";
        static char* qtArgv[] = {name, nullptr};
        app = std::make_unique<QApplication>(qtArgc, qtArgv);
    }

    int passed = 0;
    int failed = 0;
    for (const std::string& path : paths) {
        const ScenarioFile file = parseScenarioFile(path);
        for (const std::string& error : file.errors)
            std::cout << error << "\n";
        if (!file.errors.empty())
            ++failed;
        for (const Scenario& scenario : file.scenarios) {
            ScenarioRun run(file, window);
            const auto failures = run.run(scenario);
            for (const std::string& line : failures)
                std::cout << line << "\n";
            if (failures.empty())
                ++passed;
            else
                ++failed;
        }
    }
    std::cout << passed << " passed, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}
