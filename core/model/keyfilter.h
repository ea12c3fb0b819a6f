#pragma once

#include <string>

// What an entry field does with one typed character.
enum class KeyAction {
    Insert,      // insert `code` (possibly changed from the typed one)
    Discard,     // drop the key
    Commit,      // run the field's commit, then drop the key (Enter)
    MoveToDefault, // drop the key and move the focus to the default button
};

struct KeyDecision {
    KeyAction action;
    int code; // the character to insert when action is Insert
};

// Which filter a field applies to its keys.
enum class KeyFilter {
    None,          // every key is typed as usual
    Hex,           // hexKeyFilter
    Decimal,       // decimalKeyFilter
    DigitTo3,      // digitKeyFilter with highest digit '3'
    DigitTo7,      // digitKeyFilter with highest digit '7'
    SwallowAll,    // drop-down lists whose selection typing must not change
    CommentPrefix, // Enter and Escape move on to the default button
};

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;

// Each filter takes the code of a typed character. Codes outside 0..255 (keys
// without a single-byte character) are discarded by the restricting filters.
KeyDecision hexKeyFilter(int code);
KeyDecision decimalKeyFilter(int code);
KeyDecision digitKeyFilter(int code, char highest);
KeyDecision applyKeyFilter(KeyFilter filter, int code);

// What a single-line field makes of pasted or dropped text: each line break
// (CR LF, a lone CR or LF) and each tab becomes a blank, every other control
// character is dropped. A field never holds a line break, so neither the
// listing nor the settings file can receive one from it.
std::string singleLineText(const std::string& text);
