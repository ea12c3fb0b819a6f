#include "profilecheck.h"

#include "chipprofile.h"
#include "editor.h"
#include "platform.h"

#include <algorithm>
#include <exception>
#include <random>
#include <set>

namespace {

std::string commandName(const CommandDef& def)
{
    return "command " + std::to_string(def.index) + " (" + def.caption + ")";
}

void checkTable(const ChipProfile& profile, std::vector<std::string>& problems)
{
    if (profile.pages.size() != profile.table.size())
        problems.push_back(std::to_string(profile.table.size()) + " commands but " +
                           std::to_string(profile.pages.size()) + " command pages");
    for (std::size_t i = 0; i < profile.table.size(); ++i) {
        const CommandDef& def = profile.table[i];
        if (def.index != static_cast<int>(i))
            problems.push_back(commandName(def) + " stands at row " + std::to_string(i));
        if (i >= profile.pages.size())
            continue;
        const auto& names = profile.pages[i].bitNames;
        for (int bit = 0; bit < 16; ++bit) {
            const auto name = names.find(bit);
            const bool named = name != names.end() && !name->second.empty();
            if (def.isFixed(bit) && name != names.end())
                problems.push_back(commandName(def) + ": fixed bit " + std::to_string(bit) + " has a caption");
            else if (!def.isFixed(bit) && !named)
                problems.push_back(commandName(def) + ": bit " + std::to_string(bit) + " can change but has no caption");
        }
    }
    std::vector<int> order = profile.settingsOrder;
    std::sort(order.begin(), order.end());
    std::vector<int> expected(profile.table.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<int>(i);
    if (order != expected)
        problems.push_back("the settings order does not name every command exactly once");
}

// Everything a control shows, as one text.
std::string shown(const Control& c)
{
    std::string text = c.text + '\x1f' + std::to_string(c.selected) + '\x1f' + std::to_string(c.state) + '\x1f' +
                       (c.readOnly ? "r" : "w");
    for (int state : c.bitStates)
        text += static_cast<char>('0' + state);
    for (const std::string& item : c.items)
        text += '\x1f' + item;
    return text;
}

std::vector<std::string> snapshot(const ControlModel& controls)
{
    std::vector<std::string> shownNow;
    for (const std::string& name : controls.order())
        shownNow.push_back(shown(controls.at(name)));
    return shownNow;
}

// Runs the refresh order over random words. Every page must show its word
// after one pass, a second pass must change nothing (a step that reads a
// value before the step that writes it shows a stale one after the first),
// and what the window shows must not depend on the words before (a value
// that no step writes keeps the old one).
void checkRefreshOrder(const ChipProfile& profile, Editor& editor, std::vector<std::string>& problems)
{
    SilentPrompter prompter;
    NullClipboard clipboard;
    std::mt19937 random(1);
    std::set<std::string> written;
    editor.controls().takeChanged();
    for (int round = 0; round < 64 && problems.empty(); ++round) {
        Editor fresh(profile, prompter, clipboard);
        fresh.startUp();
        for (const CommandDef& def : profile.table) {
            const unsigned word = random() & 0xFFFFu;
            editor.setWord(def.index, word);
            fresh.setWord(def.index, word);
        }
        std::vector<CommandWord> set;
        for (const CommandDef& def : profile.table)
            set.push_back(forceFixedBits(def, editor.word(def.index)));
        editor.refreshAll();
        fresh.refreshAll();
        for (const std::string& name : editor.controls().takeChanged())
            written.insert(name);
        for (const CommandDef& def : profile.table) {
            if (editor.word(def.index) != set[static_cast<std::size_t>(def.index)] ||
                editor.controls().text(def.hexField) != formatWord(set[static_cast<std::size_t>(def.index)]))
                problems.push_back("the refresh order does not write " + commandName(def) + " from its word");
        }
        const ControlModel& controls = editor.controls();
        const std::vector<std::string> first = snapshot(controls);
        const std::vector<std::string> fromStart = snapshot(fresh.controls());
        editor.refreshAll();
        const std::vector<std::string> second = snapshot(controls);
        for (std::size_t i = 0; i < controls.order().size(); ++i) {
            const std::string& name = controls.order()[i];
            if (second[i] != first[i])
                problems.push_back("the refresh order writes " + name + " from a value it writes later: a page reads a "
                                   "control of a page written after it, or takes its page index from another chip's page order");
            else if (first[i] != fromStart[i])
                problems.push_back("the refresh order leaves " + name + " as the words before made it");
        }
        editor.controls().takeChanged();
    }
    // A value shown on a page follows the words: over all those words, the
    // refresh order writes it at least once.
    for (const std::string& name : editor.controls().order()) {
        const Control& c = editor.controls().at(name);
        const bool derived = c.page >= 0 && (c.kind == ControlKind::Field || c.kind == ControlKind::Label ||
                                             c.kind == ControlKind::ComboBox || c.kind == ControlKind::CheckBox);
        if (problems.empty() && derived && written.count(name) == 0)
            problems.push_back("the refresh order never writes " + name);
    }
}

} // namespace

std::vector<std::string> validate(const ChipProfile& profile)
{
    std::vector<std::string> problems;
    checkTable(profile, problems);
    if (!problems.empty())
        return problems;
    SilentPrompter prompter;
    NullClipboard clipboard;
    try {
        // Declaring the controls fails on a name used twice.
        Editor editor(profile, prompter, clipboard);
        editor.startUp();
        checkRefreshOrder(profile, editor, problems);
    } catch (const std::exception& error) {
        problems.push_back(error.what());
    }
    return problems;
}
