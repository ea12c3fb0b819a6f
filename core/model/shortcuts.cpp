#include "shortcuts.h"

#include "windowcontrols.h"

#include <stdexcept>

// Ctrl+C, V, X, A, Z and Y belong to the fields; Return commits a field and
// Tab moves between controls. The rest follows what desktop programs do:
// Ctrl+Shift+C copies where Ctrl+C is taken (terminals), Ctrl+L clears the
// output (shells), Ctrl+PgDown / Ctrl+Tab turn the pages of a tab widget,
// Ctrl+F brings the focus to the find field, and the recognizer finds a page.
// Ctrl+E (edit) skips a page's bit boxes and word for the values below them,
// which a page switch would otherwise leave a dozen Tabs away.
// Generate and Copy Single take the initials of their captions. Ctrl+Shift+E
// exports the setup (no field edits on it), Ctrl+T asks whether two nodes
// talk.
const std::vector<ShortcutKeys>& shortcutTable()
{
    static const std::vector<ShortcutKeys> table = {
        {Shortcut::Generate, {"Ctrl+G"}, Controls::cmdGenerateOutput, "generate the current page's word"},
        {Shortcut::CopyListing, {"Ctrl+Shift+C"}, Controls::cmdCopyOutput, "copy the listing"},
        {Shortcut::Clear, {"Ctrl+L"}, Controls::cmdClearOutput, "clear the listing"},
        {Shortcut::CopySingle, {"Ctrl+D"}, Controls::cmdCopy, "copy the current page's word"},
        {Shortcut::NextPage, {"Ctrl+PgDown", "Ctrl+Tab"}, "", "next page"},
        {Shortcut::PreviousPage, {"Ctrl+PgUp", "Ctrl+Shift+Tab"}, "", "previous page"},
        {Shortcut::PageValues, {"Ctrl+E"}, "", "the focus to the page's values, past its bit boxes"},
        {Shortcut::Recognizer, {"Ctrl+F"}, "", "the focus to Tab by Code, to type a word"},
        {Shortcut::CopySetup, {"Ctrl+Shift+E"}, "", "copy the setup as a C array for firmware"},
        {Shortcut::PairCheck, {"Ctrl+T"}, "cmdPairCheck", "check this setup against another node's"},
    };
    return table;
}

const ShortcutKeys& shortcutFor(Shortcut action)
{
    for (const ShortcutKeys& shortcut : shortcutTable())
        if (shortcut.action == action)
            return shortcut;
    // Every action has its row in the table.
    throw std::logic_error("a shortcut without a row in the table");
}

const ShortcutKeys* findShortcut(const std::string& key)
{
    for (const ShortcutKeys& shortcut : shortcutTable())
        for (const std::string& own : shortcut.keys)
            if (own == key)
                return &shortcut;
    return nullptr;
}

std::string shortcutKeyList(const ShortcutKeys& shortcut)
{
    std::string list;
    for (const std::string& key : shortcut.keys)
        list += (list.empty() ? "" : ", ") + key;
    return list;
}
