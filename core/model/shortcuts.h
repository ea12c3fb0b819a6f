#pragma once

#include <string>
#include <vector>

// The window's keyboard shortcuts: each works from any control without moving
// the focus (but the two that bring the focus to the page's values or to the
// recognizer's field), and
// acts as its button would after the commit that leaving the focused field
// would do. The keys are written as Qt's portable key texts ("Ctrl+G"), one
// table for the window, its tooltips, --help and the scenario runner.
enum class Shortcut {
    Generate,
    CopyListing,
    Clear,
    CopySingle,
    NextPage,
    PreviousPage,
    PageValues,
    Recognizer,
    // The setup as a C array on the clipboard, as the listing's menu copies it.
    CopySetup,
    // The window's pair dialog ("Will they talk?"), which the model leaves
    // to the window once the focused field is committed.
    PairCheck,
};

struct ShortcutKeys {
    Shortcut action;
    // The first key is the one that tooltips and the help name.
    std::vector<std::string> keys;
    // The button that does the same, or "" for an action without one.
    std::string button;
    // What the key does, for the help: lower case, no full stop.
    std::string help;
};

const std::vector<ShortcutKeys>& shortcutTable();
// The table's entry of an action.
const ShortcutKeys& shortcutFor(Shortcut action);
// The action of a key text from the table, or nullptr for none.
const ShortcutKeys* findShortcut(const std::string& key);
// The keys of an action joined by ", ".
std::string shortcutKeyList(const ShortcutKeys& shortcut);
