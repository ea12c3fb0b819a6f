// Differential test: seeded random user actions run on both backends, the
// editor model (ModelSession) and the real window on the offscreen platform
// (WindowSession), and every control's state compared after each step: field
// texts and read-only flags, labels, button captions, list selections, box
// and bit box states and captions, the words, the current page and the page
// list, the listing, the clipboard, and the message boxes the step showed.
//
// RFM_DIFF_SEED sets the seed (default 1; each program adds its place in the
// table), RFM_DIFF_STEPS the steps per program (default 1500); program names
// as arguments run only those programs, with the same seeds as in a full run. A difference
// fails with the seed, the program, the step number, the step and the steps
// before it as scenario lines, ready to become a scenario file.

#include "modelsession.h"
#include "programs.h"
#include "scenario.h"
#include "windowsession.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Action {
    std::string verb;
    std::string control;
    std::string text; // keys, pasted text, an index
    int answer = -1;  // 0 or 1: the answer queued for a question this step may ask

    std::string line() const
    {
        std::string out = answer < 0 ? "" : answer == 1 ? "answer yes\n" : "answer no\n";
        out += verb;
        if (!control.empty())
            out += " " + control;
        if (!text.empty() || verb == "type" || verb == "paste")
            out += " " + escape(text);
        return out;
    }
};

// A state seen on a backend: (what, value) pairs in a fixed order.
using Snapshot = std::vector<std::pair<std::string, std::string>>;

class Differential {
public:
    Differential(std::string program, const ChipProfile& profile, unsigned baseSeed, unsigned seed, int steps)
        : program_(std::move(program)), baseSeed_(baseSeed), seed_(seed), steps_(steps),
          random_(seed)
    {
        modelFolder_ = newFolder("model");
        windowFolder_ = newFolder("window");
        model_ = std::make_unique<ModelSession>(profile, modelFolder_.string(), modelDialogs_);
        window_ = std::make_unique<WindowSession>(profile, windowFolder_.string(), windowDialogs_);
    }

    ~Differential()
    {
        window_.reset();
        model_.reset();
        std::error_code ignored;
        fs::remove_all(modelFolder_, ignored);
        fs::remove_all(windowFolder_, ignored);
    }

    // Gives true when both backends agreed on every step.
    bool run()
    {
        // The offscreen clipboard lives as long as the process: each program
        // starts with an empty one, as the model's does.
        QGuiApplication::clipboard()->clear();
        model_->start();
        window_->start();
        // A screen too small for the whole window stands it on two sheets:
        // the model follows the window's arrangement.
        model_->useSheets(window_->shownSheet() >= 0);
        if (!compare(0, Action{"start", "", "", -1}))
            return false;
        for (int step = 1; step <= steps_; ++step) {
            const Action action = next();
            history_.push_back(action.line());
            const std::string modelError = perform(*model_, modelDialogs_, action);
            const std::string windowError = perform(*window_, windowDialogs_, action);
            if (modelError != windowError) {
                report(step, action, {{"step error", modelError, windowError}});
                return false;
            }
            if (!compare(step, action))
                return false;
        }
        return true;
    }

private:
    static fs::path newFolder(const std::string& kind)
    {
        std::random_device entropy;
        for (;;) {
            fs::path folder = fs::temp_directory_path() / ("differential-" + kind + "-" + std::to_string(entropy()));
            if (fs::create_directory(folder))
                return folder;
        }
    }

    const Editor& editor() const { return model_->editor(); }

    int uniform(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool chance(int percent) { return uniform(100) < percent; }

    // Controls of a kind that a person can reach now: on the current page or
    // on the window's frame.
    std::vector<std::string> reachable(ControlKind kind) const
    {
        std::vector<std::string> names;
        const int page = editor().currentPage();
        for (const std::string& name : editor().controls().order()) {
            const Control& c = editor().controls().at(name);
            if (c.kind == kind && (c.page == -1 || c.page == page))
                names.push_back(name);
        }
        return names;
    }

    std::string keys()
    {
        // Digits, the point and comma of decimal fields, hex letters, letters
        // that no filter takes, a blank, Backspace and Enter. Tab and Escape
        // move the focus to where the window's tab order says, which the model
        // does not follow, so they are not typed.
        static const std::string alphabet = "0123456789..,ABCDEFabcfgxZ- \b\r";
        std::string text;
        for (int n = 1 + uniform(6); n > 0; --n)
            text += alphabet[static_cast<std::size_t>(uniform(static_cast<int>(alphabet.size())))];
        return text;
    }

    bool isField(const std::string& name) const
    {
        const Control* c = editor().controls().find(name);
        return c != nullptr && c->kind == ControlKind::Field;
    }

    // The buttons that ask a question: the resets.
    static bool asks(const std::string& name) { return name == "cmdPORAll" || name == "cmdPORSingle"; }

    // The next step, from what the model shows now.
    Action next()
    {
        // Leaving the recognizer's field recognizes its word, which may switch
        // the page. When that leave comes from a click on a control of the
        // old page, the window's control is hidden before it gets the focus
        // and the keys go elsewhere, while the model types into the hidden
        // control: a known difference. The recognizer's field is therefore
        // always left towards the listing, which no page hides.
        if (editor().focus() == "txtAutoSelect") {
            pressable_.clear();
            return {"leave", "txtAutoSelect", "", -1};
        }
        // After a page switch, keys often go straight into whatever the
        // switch left the focus on: the new page's first box, or the list.
        if (switched_) {
            switched_ = false;
            // Not into a list: Space opens it in the window, and keys search it.
            const std::string& focus = editor().focus();
            const Control* list = editor().controls().find(focus);
            const bool isList = list != nullptr && (list->kind == ControlKind::ComboBox || list->kind == ControlKind::ListBox);
            if (!focus.empty() && !isList && chance(60)) {
                pressable_ = focus;
                const bool field = isField(focus);
                return {"press", "", field ? keys() : std::string(" "), asks(focus) ? uniform(2) : -1};
            }
        }
        for (;;) {
            // On a small screen, now and then the other sheet's tab.
            if (const int shown = model_->shownSheet(); shown >= 0 && chance(4))
                return {"sheet", "", std::to_string(1 - shown), -1};
            const int kind = uniform(100);
            if (kind < 22) {
                const auto fields = reachable(ControlKind::Field);
                Action a{chance(80) ? "type" : "keys", fields[static_cast<std::size_t>(uniform(static_cast<int>(fields.size())))], keys(), -1};
                // Typed numbers get committed most of the time.
                if (chance(50) && a.text.back() != '\r')
                    a.text += '\r';
                pressable_ = a.control;
                return a;
            }
            if (kind < 26) {
                const auto fields = reachable(ControlKind::Field);
                std::string text = keys();
                if (chance(20))
                    text += "\n9 \t1";
                pressable_ = fields[static_cast<std::size_t>(uniform(static_cast<int>(fields.size())))];
                return {"paste", pressable_, text, -1};
            }
            if (kind < 32) {
                const auto fields = reachable(ControlKind::Field);
                pressable_ = fields[static_cast<std::size_t>(uniform(static_cast<int>(fields.size())))];
                return {"enter", pressable_, "", -1};
            }
            if (kind < 38) {
                const auto fields = reachable(ControlKind::Field);
                pressable_.clear();
                return {"leave", fields[static_cast<std::size_t>(uniform(static_cast<int>(fields.size())))], "", -1};
            }
            if (kind < 58) {
                const auto boxes = reachable(ControlKind::BitBoxes);
                if (boxes.empty())
                    continue;
                pressable_ = boxes[static_cast<std::size_t>(uniform(static_cast<int>(boxes.size())))] + "(" +
                             std::to_string(uniform(16)) + ")";
                return {"click", pressable_, "", -1};
            }
            if (kind < 64) {
                const auto boxes = reachable(ControlKind::CheckBox);
                pressable_ = boxes[static_cast<std::size_t>(uniform(static_cast<int>(boxes.size())))];
                return {"click", pressable_, "", -1};
            }
            if (kind < 72) {
                // Every button but Exit: the steps never close the program.
                auto buttons = reachable(ControlKind::Button);
                std::erase(buttons, std::string("cmdExit"));
                pressable_ = buttons[static_cast<std::size_t>(uniform(static_cast<int>(buttons.size())))];
                return {"click", pressable_, "", asks(pressable_) ? uniform(2) : -1};
            }
            if (kind < 78) {
                const auto lists = reachable(ControlKind::ComboBox);
                if (lists.empty())
                    continue;
                const std::string& list = lists[static_cast<std::size_t>(uniform(static_cast<int>(lists.size())))];
                const auto count = static_cast<int>(editor().controls().at(list).items.size());
                if (count == 0)
                    continue;
                // A chosen list keeps the focus; typed keys would search it in
                // the window (not in the model), so nothing is pressed there.
                pressable_.clear();
                return {"choose", list, std::to_string(uniform(count)), -1};
            }
            if (kind < 88) {
                pressable_.clear();
                switched_ = true;
                return {chance(50) ? "tab" : "jump", "", std::to_string(uniform(editor().profile().pageCount())), -1};
            }
            if (kind < 92) {
                // Recognize a word: a command's pattern with other bits random.
                const auto& table = editor().profile().table;
                const CommandDef& def = table[static_cast<std::size_t>(uniform(static_cast<int>(table.size())))];
                const auto bits = static_cast<CommandWord>(uniform(0x10000));
                const auto word = static_cast<CommandWord>((def.recognitionPattern & def.recognitionMask) |
                                                           (bits & ~def.recognitionMask));
                pressable_ = "txtAutoSelect";
                return {"type", "txtAutoSelect", formatWord(word) + "\r", -1};
            }
            if (kind < 96) {
                // A shortcut, from wherever the focus is: any of its keys.
                const auto& table = shortcutTable();
                const ShortcutKeys& shortcut = table[static_cast<std::size_t>(uniform(static_cast<int>(table.size())))];
                const std::string& key = shortcut.keys[static_cast<std::size_t>(uniform(static_cast<int>(shortcut.keys.size())))];
                if (shortcut.action == Shortcut::NextPage || shortcut.action == Shortcut::PreviousPage
                    || shortcut.action == Shortcut::PageValues)
                    switched_ = true;
                if (shortcut.action == Shortcut::PageValues)
                    pressable_.clear();
                else if (shortcut.action == Shortcut::Recognizer)
                    pressable_ = "txtAutoSelect";
                return {"shortcut", "", key, -1};
            }
            // Keys into what the last step focused: a field, a box, a button.
            if (pressable_.empty())
                continue;
            return {"press", "", isField(pressable_) ? keys() : std::string(" "), asks(pressable_) ? uniform(2) : -1};
        }
    }

    static std::string perform(Session& session, Dialogs& dialogs, const Action& a)
    {
        if (a.answer >= 0)
            dialogs.answers.push_back(a.answer == 1 ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        try {
            if (a.verb == "type" || a.verb == "keys")
                session.type(a.control, a.text, a.verb == "type");
            else if (a.verb == "paste")
                session.paste(a.control, a.text);
            else if (a.verb == "enter")
                session.enter(a.control);
            else if (a.verb == "leave")
                session.leave(a.control);
            else if (a.verb == "click")
                session.click(a.control);
            else if (a.verb == "choose")
                session.choose(a.control, std::stoi(a.text));
            else if (a.verb == "tab")
                session.tab(std::stoi(a.text));
            else if (a.verb == "jump")
                session.jump(std::stoi(a.text));
            else if (a.verb == "press")
                session.press(a.text);
            else if (a.verb == "shortcut")
                session.shortcut(a.text);
            else if (a.verb == "sheet")
                session.sheet(std::stoi(a.text));
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

    Snapshot snapshot(Session& session, Dialogs& dialogs) const
    {
        Snapshot s;
        const ControlModel& controls = editor().controls();
        for (const std::string& name : controls.order()) {
            const Control& c = controls.at(name);
            switch (c.kind) {
            case ControlKind::BitBoxes:
                for (int bit = 0; bit < 16; ++bit) {
                    const std::string box = name + "(" + std::to_string(bit) + ")";
                    s.emplace_back(box, session.value(box));
                    s.emplace_back("caption of " + box, session.caption(box));
                }
                break;
            case ControlKind::Field:
                s.emplace_back(name, session.value(name));
                s.emplace_back("read-only " + name, session.readOnly(name) ? "yes" : "no");
                break;
            case ControlKind::CheckBox:
                s.emplace_back(name, session.value(name));
                s.emplace_back("caption of " + name, session.caption(name));
                break;
            case ControlKind::Listing:
                s.emplace_back(name, session.listing());
                break;
            default:
                s.emplace_back(name, session.value(name));
                break;
            }
        }
        for (int i = 0; i < static_cast<int>(editor().profile().table.size()); ++i)
            s.emplace_back("word " + std::to_string(i), formatWord(static_cast<CommandWord>(session.word(i))));
        s.emplace_back("current tab", std::to_string(session.currentTab()));
        s.emplace_back("page list", std::to_string(session.selectedPage()));
        s.emplace_back("clipboard", session.clipboard());
        s.emplace_back("focus", session.focused());
        s.emplace_back("sheet", std::to_string(session.shownSheet()));
        auto join = [](const auto& texts) {
            std::string out;
            for (const std::string& t : texts)
                out += "[" + t + "]";
            return out;
        };
        s.emplace_back("messages", join(dialogs.messages));
        s.emplace_back("questions", join(dialogs.questions));
        s.emplace_back("problems", join(dialogs.problems));
        s.emplace_back("unused answers", std::to_string(dialogs.answers.size()));
        dialogs = Dialogs{};
        return s;
    }

    struct Difference {
        std::string what, model, window;
    };

    bool compare(int step, const Action& action)
    {
        const Snapshot m = snapshot(*model_, modelDialogs_);
        const Snapshot w = snapshot(*window_, windowDialogs_);
        std::vector<Difference> differences;
        for (std::size_t i = 0; i < m.size(); ++i)
            if (m[i].second != w[i].second)
                differences.push_back({m[i].first, m[i].second, w[i].second});
        if (differences.empty())
            return true;
        report(step, action, differences);
        return false;
    }

    void report(int step, const Action& action, const std::vector<Difference>& differences) const
    {
        std::cout << "model and window differ: RFM_DIFF_SEED=" << baseSeed_ << " (seed " << seed_ << "), program "
                  << program_ << ", step " << step << ": " << action.line() << "\n"
                  << "  again with: RFM_DIFF_SEED=" << baseSeed_ << " differential_tests " << program_ << "\n";
        const QWidget* focused = QApplication::focusWidget();
        std::cout << "  (focus: model \"" << editor().focus() << "\", window \""
                  << (focused != nullptr ? focused->objectName().toStdString() : std::string()) << "\")\n";
        for (const Difference& d : differences)
            std::cout << "  " << d.what << ": model \"" << escape(d.model) << "\", window \"" << escape(d.window)
                      << "\"\n";
        std::cout << "the steps up to it:\nprogram " << program_ << "\n";
        for (const std::string& line : history_)
            std::cout << line << "\n";
    }

    std::string program_;
    unsigned baseSeed_;
    unsigned seed_;
    int steps_;
    std::mt19937 random_;
    fs::path modelFolder_;
    fs::path windowFolder_;
    Dialogs modelDialogs_;
    Dialogs windowDialogs_;
    std::unique_ptr<ModelSession> model_;
    std::unique_ptr<WindowSession> window_;
    std::string pressable_; // what the last step focused, where keys may go
    bool switched_ = false; // the last step switched the page
    std::vector<std::string> history_;
};

unsigned environmentNumber(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Choosing a list item waits out the double-click time after the list
    // opens; a short one keeps thousands of steps quick.
    QApplication::setDoubleClickInterval(10);

    const unsigned seed = environmentNumber("RFM_DIFF_SEED", 1);
    const int steps = static_cast<int>(environmentNumber("RFM_DIFF_STEPS", 1500));
    // Only the programs named on the command line, or all four.
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i)
        names.emplace_back(argv[i]);
    if (names.empty())
        for (const auto& [name, profile] : programs())
            names.push_back(name);

    bool agreed = true;
    unsigned offset = 0;
    for (const auto& [name, profile] : programs()) {
        const unsigned programSeed = seed + offset++;
        if (std::find(names.begin(), names.end(), name) == names.end())
            continue;
        Differential run(name, profile(), seed, programSeed, steps);
        const bool same = run.run();
        std::cout << name << ": " << (same ? "same" : "DIFFERENT") << " on " << steps << " steps, seed "
                  << programSeed << std::endl;
        agreed = agreed && same;
    }
    return agreed ? 0 : 1;
}
