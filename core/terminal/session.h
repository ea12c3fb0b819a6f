#pragma once

#include "chipprofile.h"
#include "editor.h"
#include "hexnumber.h"
#include "options.h"
#include "platform.h"
#include "settingsfolder.h"
#include "terminal.h"
#include "windowcontrols.h"
#include "words.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace Terminal {


// No question comes up without a window; were one asked, No keeps every word
// as it is. Notices are kept for the caller to report.
class RecordingPrompter : public Prompter {
public:
    bool ask(const std::string&) override { return false; }
    void notify(const std::string& text) override { notices.push_back(text); }

    std::vector<std::string> notices;
};

// The module's name as the listing's header gives it ("RFM12B - " gives RFM12B).
std::string moduleName(const ChipProfile& profile);

// The module's name as rfm-words takes it: "rfm12b".
std::string moduleKey(const ChipProfile& profile);

// The modules of the programs, as moduleKey gives them, in order; with the
// program's name after each: "rfm01 (Orvanne)".
std::vector<std::string> moduleKeys(const std::map<std::string, std::function<const ChipProfile&()>>& programs,
    bool withPrograms);
// "a, b, c".
std::string joined(const std::vector<std::string>& parts);

// The programs that a setup can be paired with: "Orvanne, Pellinor, ...".
std::string programNames(const PairCheck::Partners* partners);

// --- The session ----------------------------------------------------------------

// The window's model after its start-up, with the output options of the
// arguments laid over those of the settings file.
class Session {
public:
    // `settings` is the place of the editor itself: readOnly() of the
    // program's place for all but an import, which saves.
    Session(const ChipProfile& profile, const Options& options, const SettingsPlace& settings)
        : editor_(profile, prompter_, clipboard_, settings)
        , crlf_(options.crlf)
    {
        editor_.startUp();
        fillInBefore_ = editor_.controls().state(Controls::chkAutoSelectFillIn);
        if (options.pic)
            editor_.setCheck(Controls::chkPICASM, 1);
        if (options.noComments)
            editor_.setCheck(Controls::chkIncludeComments, 0);
        if (options.shortComments) {
            editor_.setCheck(Controls::chkIncludeComments, 1);
            editor_.setCheck(Controls::chkExtendedComments, 0);
        }
        if (options.prefix)
            // As a paste into the window's prefix field: one line, so that a
            // line break in TEXT cannot split a comment line.
            editor_.controls().setText(Controls::txtCommentPrefix, singleLineText(*options.prefix));
        editor_.setCheck(Controls::chkAutoSelectFillIn, 1);
    }

    // What the recognizer does with the digits typed into its field and
    // Enter: with Fill In ticked it opens the command's page and loads the
    // word there. Gives the notices that it showed (a word of no command).
    // A special word (the software reset) is named, not loaded: it sets
    // nothing, and `special()` tells it until the next word.
    std::vector<std::string> recognize(const std::string& digits)
    {
        specialValue_ = static_cast<CommandWord>(hexToNumber(digits, kSigned32Range) & 0xFFFF);
        special_ = editor_.profile().specialWord(hexToNumber(digits, kSigned32Range));
        if (special_)
            return {};
        prompter_.notices.clear();
        editor_.pasteText(Controls::txtAutoSelect, digits);
        editor_.enterPressed(Controls::txtAutoSelect);
        return prompter_.notices;
    }
    const SpecialWord* special() const { return special_; }
    CommandWord specialValue() const { return specialValue_; }

    // What the window does with `text` typed into the field `control` and
    // Enter. Gives the notices that it showed.
    std::vector<std::string> commitText(const std::string& control, const std::string& text)
    {
        prompter_.notices.clear();
        editor_.pasteText(control, text);
        editor_.enterPressed(control);
        return prompter_.notices;
    }

    // Generate ! on the current page, or the entry of the special word.
    void generate()
    {
        if (special_)
            editor_.generateSpecial(*special_, specialValue_);
        else
            editor_.generate();
    }
    // A comment line of the listing, unless comments are off.
    void comment(const std::string& text)
    {
        if (editor_.isOn(Controls::chkIncludeComments))
            editor_.appendComment(text);
    }
    int currentPage() const { return editor_.currentPage(); }
    CommandWord word(int page) const { return editor_.word(page); }
    Editor& editor() { return editor_; }

    // The window's save, with Fill In as the settings file had it. Gives the
    // notices of a save that went through (one not synced to the disk), or
    // those of a failed save, each on a line of its own.
    Outcome<std::vector<std::string>> save()
    {
        prompter_.notices.clear();
        editor_.setCheck(Controls::chkAutoSelectFillIn, fillInBefore_);
        const bool saved = editor_.saveSettings();
        editor_.setCheck(Controls::chkAutoSelectFillIn, 1);
        if (saved)
            return prompter_.notices;
        std::string lines;
        for (std::size_t k = 0; k < prompter_.notices.size(); ++k)
            lines += (k == 0 ? "" : "\n") + oneLine(prompter_.notices[k]);
        return Failure{lines, kBadWord};
    }
    void showPage(int page) { editor_.listClicked(page); }

    // The listing since the last call, with the terminal's line ends. No
    // window mirrors the controls here: their record of changes is let go,
    // so that it stays short.
    std::string takeListing()
    {
        const std::string listing = editor_.controls().text(Controls::txtOutput);
        editor_.clickButton(Controls::cmdClearOutput);
        editor_.controls().takeChanged();
        return withLineEnds(listing, crlf_);
    }

private:
    RecordingPrompter prompter_;
    NullClipboard clipboard_;
    Editor editor_;
    bool crlf_;
    int fillInBefore_ = 0;
    const SpecialWord* special_ = nullptr;
    CommandWord specialValue_ = 0;
};

// A command word as JSON: its command, each declared bit field (symbol, what
// it does, value, bits) and each value that its page shows, with its unit.
nlohmann::json wordJson(Session& session, int page);

// A special word as JSON: a command without fields or values.
nlohmann::json specialJson(const SpecialWord& special, CommandWord word);

// A note on what a source holds, as a JSON document keeps it.
struct Note {
    std::string kind;
    std::string place;
    std::string text;
    nlohmann::json json() const { return {{"kind", kind}, {"place", place}, {"text", text}}; }
};

// The listing's entries as text, or as one JSON document, each entry
// written as it comes.
class Entries {
public:
    Entries(const ChipProfile& profile, std::ostream& out, bool json) : profile_(profile), out_(out), json_(json) {}

    // Generate ! on the session's current page; a place comes first as a
    // comment line of its own (in JSON, as the entry's place).
    void add(Session& session, const std::string& place = {})
    {
        if (!place.empty() && !json_)
            session.comment(place);
        session.generate();
        const std::string text = session.takeListing();
        if (!json_) {
            out_ << text << std::flush;
            return;
        }
        nlohmann::json entry =
            session.special() ? specialJson(*session.special(), session.specialValue()) : wordJson(session, session.currentPage());
        entry["place"] = place.empty() ? nlohmann::json(nullptr) : nlohmann::json(place);
        entry["listing"] = text;
        // The document's members come in the order of their names, and
        // "entries" is the first: each entry goes out as it is made, and the
        // document holds no more than one of them at a time.
        writeElement(out_, entryCount_ == 0 ? "{\n  \"entries\": [" : nullptr, entry);
        ++entryCount_;
        if (flushEach_)
            out_.flush();
    }

    // Text that is already an entry, as add() writes it.
    void write(const std::string& text)
    {
        out_ << text;
        if (flushEach_)
            out_.flush();
    }

    // Each entry written goes out at once (words typed at a terminal), or
    // with the next ones in the stream's blocks (a source file read whole,
    // where a write a word would cost more than its decode). Standard error
    // is tied to standard output, so a note on it still follows the entries
    // before it.
    void flushEach(bool each)
    {
        flushEach_ = each;
        if (each)
            out_.flush();
    }

    // The rest of the document after the entries: the module, the notes on
    // the source read when there are some, and the program; the same text
    // as writeJson() of all the entries at once.
    void finish(const std::vector<Note>& notes = {})
    {
        if (!json_)
            return;
        out_ << (entryCount_ == 0 ? "{\n  \"entries\": []" : "\n  ]") << ",\n  \"module\": "
             << dumped(moduleName(profile_), 2);
        for (std::size_t i = 0; i < notes.size(); ++i)
            writeElement(out_, i == 0 ? ",\n  \"notes\": [" : nullptr, notes[i].json());
        if (!notes.empty())
            out_ << "\n  ]";
        out_ << ",\n  \"program\": " << dumped(profile_.title, 2) << "\n}\n" << std::flush;
    }

    // One document: the program, its module, then `members`. Text that is
    // not UTF-8 (a file name, a prefix) is written with U+FFFD.
    static void writeJson(const ChipProfile& profile, std::ostream& out, nlohmann::json members)
    {
        nlohmann::json document = {{"program", profile.title}, {"module", moduleName(profile)}};
        document.update(members);
        out << dumped(document, 0) << '\n' << std::flush;
    }

    // An element of one of the document's arrays, as a dump of the whole
    // writes it: `opening` (what comes before the array's "[" and the "[")
    // for the first, else the comma after the one before.
    static void writeElement(std::ostream& out, const char* opening, const nlohmann::json& value)
    {
        if (opening != nullptr)
            out << opening << "\n    ";
        else
            out << ",\n    ";
        out << dumped(value, 4);
    }

    // `value` as it stands in a document where its first line is indented by
    // `depth` blanks: its later lines are indented by as many more.
    static std::string dumped(const nlohmann::json& value, std::size_t depth)
    {
        std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        if (depth == 0)
            return text;
        std::string shifted;
        shifted.reserve(text.size() + text.size() / 8);
        for (char c : text) {
            shifted += c;
            if (c == '\n')
                shifted.append(depth, ' ');
        }
        return shifted;
    }

private:
    const ChipProfile& profile_;
    std::ostream& out_;
    bool json_;
    bool flushEach_ = true;
    std::size_t entryCount_ = 0;
};

// The settings file as a start reads it, with nothing ever written.
SettingsPlace readOnly(const SettingsPlace& settings);

// A line of source names the words it writes by its place: "radio.c:12".
std::string placeOf(const std::string& source, int line);

} // namespace Terminal
