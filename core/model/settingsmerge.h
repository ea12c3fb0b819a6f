#pragma once

#include <string>

// What a save does with one key of the settings file when others may have
// saved into the file since this session loaded it. A session writes the keys
// that it changed since its load; a key that it did not change keeps the
// file's value, which another program or another session of this one may
// have written meanwhile.
namespace SettingsMerge {

// One key as this session loaded it: the file's value then ("" when the file
// had none), and what this session would have written right after the load
// (the value as its page showed it).
struct Base {
    std::string read;
    std::string shown;
};

enum class Outcome {
    Write,    // the session's value goes into the file
    Keep,     // the file keeps its value
    Conflict, // both changed it since the load, to different values
};

// Whether the file's value now differs from the key as this session loaded
// it: neither the text read nor the value as the page showed it (a session that
// only filled in a missing key, or wrote the same word in the page's form,
// changed nothing).
bool changedInFile(const Base& base, const std::string& fileNow);

// `mine` is what the session would write now, `fileNow` the file's value under
// the save's lock ("" when it has none). A key that nobody else changed gets
// the session's value, as its page shows it, so that every key is in the file
// after a save and a word's fixed bits are set right.
Outcome decide(const Base& base, const std::string& mine, const std::string& fileNow);

} // namespace SettingsMerge
