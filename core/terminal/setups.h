#pragma once

#include "pagevalues.h"
#include "configfile.h"
#include "outcome.h"
#include "session.h"
#include "sourceread.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Terminal {

// Source text is read up to 16 MiB, as the settings reader reads a file.
constexpr std::size_t kMaxSource = static_cast<std::size_t>(SettingsFiles::kMaxBytes);

void tellNoCommand(const ChipProfile& profile, const std::string& place, const std::string& digits, std::ostream& err);

// Source text from a file, as the settings reader reads a file: a regular
// file of at most 16 MiB.
Outcome<std::string> readSource(const std::string& path);

// --- Setups ---------------------------------------------------------------------

// The text of a setup that --diff or --import reads, and its name in notes.
struct SetupText {
    std::string name;
    std::string text;
};

// Reads a file, or standard input for "-".
Outcome<SetupText> readSetup(const std::string& argument, std::istream& in);

// A settings file starts with its title line "Tarnwick - Config" or has key
// lines "~Datarate:C623"; source never has either.
bool isSettingsText(std::string_view text);

// The notes on what source holds: each said on standard error as it comes
// ("radio.c:12: 2DD4 is not an RFM12B command") and, for a JSON document
// (`keep`), kept; else nothing is kept, so that a large file's notes cost no
// memory.
class Notes {
public:
    explicit Notes(std::ostream& err, bool keep = false) : err_(err), keep_(keep) {}
    void add(const std::string& kind, const std::string& place, const std::string& text);
    // The notes kept, in order: as plain text, a note costs a tenth of its
    // JSON object, and a large file's decode can have tens of thousands.
    const std::vector<Note>& kept() const { return notes_; }
    // Where other messages go: standard error.
    std::ostream& err() { return err_; }
    // `members` of a JSON document, with "notes" when there are some.
    nlohmann::json withNotes(nlohmann::json members) const
    {
        if (!notes_.empty()) {
            nlohmann::json& notes = members["notes"] = nlohmann::json::array();
            for (const Note& note : notes_)
                notes.push_back(note.json());
        }
        return members;
    }

private:
    std::ostream& err_;
    bool keep_;
    std::vector<Note> notes_;
};

// What a mode reads of source and how it takes what it holds back: the part
// chosen by --function and --lines, and --force.
struct SourceRules {
    SourceWords::Selection selection;
    bool force = false;
};
// The rules of `options`; "" or the error of a --lines that is no range.
std::string sourceRules(const Options& options, SourceRules& rules);
// The same for options whose --lines was found right.
SourceRules rulesOf(const Options& options);

// Loads the words of sources, read together, into the session as the
// recognizer with Fill In does, the last word of each command counting.
// Words the source does not write as they stand (built at run time, defined
// but not written, changed by the window) are loaded only with `force`; each
// goes to `held` as "place: word, reason". Gives how many command words were
// found.
int loadSources(const ChipProfile& profile, Session& session, const std::vector<SetupText>& sources, Notes& notes,
    const SourceRules& rules = {}, std::vector<std::string>* held = nullptr);
int loadSource(const ChipProfile& profile, Session& session, const SetupText& setup, std::ostream& err);

// A word as notes name it: "80C7 (Configuration)", or the bare digits of a
// word of no command.
std::string wordNote(const ChipProfile& profile, const SourceRead::Word& word);

// The same for a plain list of words ("C623 9850"), one after another.
int loadWordList(const ChipProfile& profile, Session& session, const SetupText& setup, std::ostream& err);

// A setup of its own, from the power-on words: a settings file's words, or
// the words a source writes. Nothing when the source holds no command.
// rfm-words also reads a plain list of words, as its export writes them.
std::unique_ptr<Session> loadSetup(const ChipProfile& profile, const SetupText& setup, Notes& notes,
    Front front = Front::Program, const SourceRules& rules = {});

// The setup that a mode works on: the ones its words name, laid over the
// power-on words in turn, else the settings file as a start reads it. `name` gets where it comes from,
// "" for the power-on words. Nothing when the named setup cannot be read.
std::unique_ptr<Session> ownSetup(const ChipProfile& profile, const Options& options, std::istream& in,
    Notes& notes, const SettingsPlace& settings, std::string& name);

// How a command differs between two setups: its word, the values that its
// page shows, and its bit fields.
struct QuantityChange {
    PageValues::Quantity quantity;
    double from = 0;
    double to = 0;
    double step = 0;
};

struct FieldChange {
    FieldDecl field;
    unsigned from = 0;
    unsigned to = 0;
};

struct Change {
    int page = 0;
    CommandWord from = 0;
    CommandWord to = 0;
    std::vector<QuantityChange> quantities;
    std::vector<FieldChange> fields;
};

// The commands whose words differ, in page order.
std::vector<Change> changesBetween(Session& before, Session& after);

// "Datarate: 9.579 kbps -> 38.314 kbps (C623 -> C608)": the values the page
// shows where they differ, else the bit fields.
std::string describe(const ChipProfile& profile, const Change& change);

nlohmann::json changesJson(const ChipProfile& profile, const std::vector<Change>& changes);

} // namespace Terminal
