#include "modes.h"

#include "pagevalues.h"
#include "session.h"
#include "setups.h"
#include "sourcewords.h"
#include "terminal.h"
#include "words.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <istream>
#include <ostream>
#include <sys/stat.h>

namespace Terminal {

namespace {

// Recognize with Fill In, then Generate !, word after word. The editor's
// pages are written from its words alone, so a word recognized in the same
// words opens the same page, leaves the same words and writes the same
// entry; a long source repeats a few such steps. A step seen before is taken
// from here and the editor is left behind; before it is read again, each
// page whose word it lacks recognizes the word that last set it, and the
// last command word is recognized again to open its page. Off (for JSON,
// which reads the editor at every entry), each step runs in the editor and
// the entry is left to Entries::add.
class Steps {
public:
    struct Step {
        std::vector<std::string> notices; // a word of no command
        bool special = false;             // a special word (the software reset): it sets no page
        int page = 0;
        CommandWord word = 0;
        std::string entry;
        std::vector<CommandWord> after;
    };

    Steps(Session& session, bool cached) : session_(session), cached_(cached), words_(wordsNow()) {}

    const Step& run(const std::string& digits)
    {
        if (!cached_) {
            uncached_ = Step{session_.recognize(digits), false, session_.currentPage(), 0, {}, {}};
            uncached_.special = session_.special() != nullptr;
            uncached_.word = session_.word(uncached_.page);
            return uncached_;
        }
        const Step* seen = nullptr;
        if (const auto byWords = steps_.find(words_); byWords != steps_.end())
            if (const auto step = byWords->second.find(digits); step != byWords->second.end())
                seen = &step->second;
        if (seen != nullptr) {
            const Step& step = *seen;
            words_ = step.after;
            if (step.notices.empty() && !step.special) {
                setBy_[step.page] = digits;
                lastCommand_ = digits;
                behind_ = true;
            }
            return step;
        }
        std::vector<CommandWord> before = words_;
        Session& session = upToDate();
        Step step{session.recognize(digits), false, session.currentPage(), 0, {}, {}};
        step.special = session.special() != nullptr;
        step.word = session.word(step.page);
        if (step.notices.empty()) {
            session.generate();
            step.entry = session.takeListing();
        }
        step.after = wordsNow();
        words_ = step.after;
        // Bounded, so that a source of many different words keeps its memory.
        if (kept_ >= kKept) {
            steps_.clear();
            kept_ = 0;
        }
        ++kept_;
        return steps_[std::move(before)].insert_or_assign(digits, std::move(step)).first->second;
    }

    // The entry of the step's word, after a comment line with its place.
    void write(const Step& step, Entries& entries, const std::string& place)
    {
        if (!cached_) {
            entries.add(session_, place);
            return;
        }
        if (!place.empty())
            session_.comment(place);
        entries.write(session_.takeListing() + step.entry);
    }

    // The session as the steps so far leave it.
    Session& upToDate()
    {
        if (behind_) {
            for (const auto& [page, digits] : setBy_)
                if (session_.word(page) != words_[static_cast<std::size_t>(page)])
                    session_.recognize(digits);
            session_.recognize(lastCommand_);
            behind_ = false;
        }
        setBy_.clear();
        return session_;
    }

private:
    static constexpr std::size_t kKept = 4096;

    std::vector<CommandWord> wordsNow() const
    {
        std::vector<CommandWord> words;
        for (int page = 0; page < static_cast<int>(session_.editor().profile().table.size()); ++page)
            words.push_back(session_.word(page));
        return words;
    }

    Session& session_;
    bool cached_;
    std::vector<CommandWord> words_; // as the last step left them
    bool behind_ = false;                 // steps were taken from here since the editor last ran
    std::map<int, std::string> setBy_;    // since then, the word that last set each page
    std::string lastCommand_;             // and the last command word
    // By the words before the step, then by the step's digits.
    std::map<std::vector<CommandWord>, std::map<std::string, Step>> steps_;
    std::size_t kept_ = 0; // steps in steps_
    Step uncached_;
};

// What the comment on a word's line states about a value the page shows,
// when the word gives another value by more than one step of it. The editor
// is brought up to date only for a comment that states a value: most
// comments state none.
void checkStatedValues(Steps& steps, int page, const std::string& place, const std::string& comment, Notes& notes)
{
    const std::vector<PageValues::Stated> stated = PageValues::statedValues(comment);
    if (stated.empty())
        return;
    Session& session = steps.upToDate();
    Editor& editor = session.editor();
    const std::string digits = formatHex(session.word(page), 4);
    for (const PageValues::Quantity& quantity : PageValues::quantities(editor.profile(), page)) {
        const std::optional<double> decoded = PageValues::shown(editor, quantity);
        if (!decoded)
            continue;
        for (const PageValues::Stated& statement : stated) {
            const std::optional<double> target = PageValues::convert(statement, quantity.unit);
            if (!target)
                continue;
            const auto nearest = PageValues::nearestWord(editor, page, quantity, *target);
            if (!nearest || std::fabs(*target - *decoded) <= nearest->step * (1 + 1e-9))
                continue;
            notes.add("comment", place,
                "comment says " + statement.text + ", " + digits + " gives " + PageValues::formatValue(*decoded, nearest->step)
                    + ' ' + quantity.unit + " (nearest word " + formatHex(nearest->word, 4) + ": "
                    + PageValues::formatValue(nearest->value, nearest->step) + ' ' + quantity.unit + ")");
        }
    }
}

// Functions whose words are another module's commands rather than this
// one's: a file may hold the set-up of a receiver and of its sender. Counts
// are kept per function, not per word, so that a large file costs nothing.
class ForeignCode {
public:
    ForeignCode(const ChipProfile& profile, const PairCheck::Partners* partners)
    {
        if (partners)
            for (const auto& [program, other] : partners->programs)
                if (&other() != &profile)
                    others_.push_back(&other());
    }

    void add(const SourceRead::Word& word)
    {
        if (others_.empty() || word.found.role == SourceWords::Role::Unwritten)
            return;
        Group& group = groups_[{word.found.file, word.found.function}];
        group.first = group.first == 0 ? word.found.line : std::min(group.first, word.found.line);
        group.last = std::max(group.last, word.found.line);
        group.fits.resize(others_.size());
        if (word.use == SourceRead::Use::NoCommand)
            ++group.foreign;
        else
            ++group.ours;
        for (std::size_t k = 0; k < others_.size(); ++k)
            if (SourceRead::commandOf(*others_[k], word.found.word) >= 0 || others_[k]->specialWord(word.found.word))
                ++group.fits[k];
    }

    // "lines 286-323 look like RFM01 code: Orvanne --decode FILE --lines 286-323", for each function
    // with at least two words that are not this module's commands and that
    // another module takes more of than this one.
    void tell(Notes& notes) const
    {
        for (const auto& [key, group] : groups_) {
            if (group.foreign < 2)
                continue;
            std::size_t best = 0;
            for (std::size_t k = 1; k < group.fits.size(); ++k)
                if (group.fits[k] > group.fits[best])
                    best = k;
            if (group.fits[best] <= group.ours || group.fits[best] < group.foreign)
                continue;
            const std::string& file = key.first;
            const std::string lines = std::to_string(group.first) + "-" + std::to_string(group.last);
            notes.add("other module", file + ":" + std::to_string(group.first),
                "lines " + lines + " look like " + moduleName(*others_[best]) + " code: " + others_[best]->title
                    + " --decode " + file + " --lines " + lines);
        }
    }

private:
    struct Group {
        int first = 0;
        int last = 0;
        int ours = 0;
        int foreign = 0;
        std::vector<int> fits; // by other module
    };
    std::vector<const ChipProfile*> others_;
    std::map<std::pair<std::string, std::string>, Group> groups_;
};

// The words of source texts read together, each entry after a comment line
// with its place. Words the code builds at run time, alternatives and defines
// that no code writes are notes, not entries. Gives the number of command
// words found.
int decodeSources(const ChipProfile& profile, Steps& steps, Entries& entries, const std::vector<SetupText>& sources,
    Notes& notes, const SourceRules& rules, ForeignCode& foreign)
{
    struct Seen {
        int line;
        CommandWord word;
    };
    std::map<int, Seen> lastOfPage;
    int found = 0;
    std::vector<SourceRead::File> files;
    for (const SetupText& source : sources)
        files.push_back({source.name, source.text});
    const std::vector<std::string> undefined = SourceRead::read(profile, files, rules.selection, [&](const SourceRead::Word& candidate) {
        foreign.add(candidate);
        const std::string place = SourceRead::placeOf(candidate.found);
        const std::string digits = formatHex(candidate.found.word, 4);
        switch (candidate.use) {
        case SourceRead::Use::NoCommand:
            notes.add("not a command", place, digits + " is not an " + moduleName(profile) + " command");
            return;
        case SourceRead::Use::Alternative:
            notes.add("alternative", place, wordNote(profile, candidate) + " is " + candidate.reason);
            return;
        case SourceRead::Use::Held:
            if (candidate.found.role == SourceWords::Role::RunTime) {
                notes.add("run time", place, wordNote(profile, candidate) + " " + candidate.reason);
                return;
            }
            if (candidate.found.role == SourceWords::Role::Unwritten) {
                notes.add("unwritten", place, wordNote(profile, candidate) + " " + candidate.reason);
                return;
            }
            break; // the window changes it: shown as the window shows it
        case SourceRead::Use::Named:
        case SourceRead::Use::Load:
            break;
        }
        const Steps::Step& step = steps.run(digits);
        if (!step.notices.empty()) // not a command after all: cannot happen for these
            return;
        ++found;
        if (step.special) {
            steps.write(step, entries, place);
            return;
        }
        const int page = step.page;
        const CommandWord word = step.word;
        const int line = candidate.found.line;
        if (const auto seen = lastOfPage.find(page); seen != lastOfPage.end() && seen->second.word != word)
            notes.add("replaces", place, "replaces the " + profile.pageCaption(page) + " word of line " + std::to_string(seen->second.line));
        lastOfPage[page] = Seen{line, word};
        steps.write(step, entries, place);
        if (!candidate.found.comment.empty())
            checkStatedValues(steps, page, place, candidate.found.comment, notes);
    });
    std::string names;
    for (const SetupText& source : sources)
        names += (names.empty() ? "" : ", ") + source.name;
    for (const std::string& name : undefined)
        notes.add("undefined", names, name + " is defined in none of the files read");
    if (found == 0)
        notes.add("nothing found", names, "no " + moduleName(profile) + " command word found");
    return found;
}

// An argument that names a file rather than words: one that is no word of
// hex digits and names something that is there (even a link that leads
// nowhere), or that has the form of a file's name (a folder in it, or an
// extension such as ".c"), so that a mistyped name is said as a file that
// cannot be read.
bool namesFile(const std::string& argument)
{
    if (!hexDigits(Word{argument, false}).empty())
        return false;
    struct stat info {};
    if (::lstat(argument.c_str(), &info) == 0)
        return true;
    if (argument.find_first_of(" \t,;") != std::string::npos)
        return false;
    const auto dot = argument.rfind('.');
    return argument.find('/') != std::string::npos
        || (dot != std::string::npos && dot + 1 < argument.size() && std::isalpha(static_cast<unsigned char>(argument[dot + 1])));
}

// Standard input that is not a terminal is looked at first: source text is
// read whole and searched for words; a plain list of words goes on to the
// splitter as it comes. Reading stops at 16 MiB of source.
constexpr std::size_t kFirstLook = 64 * 1024;

} // namespace

int decode(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings, const PairCheck::Partners* partners)
{
    Session session(profile, options, readOnly(settings));
    Entries entries(profile, out, options.json);
    Notes notes(err, options.json);
    Steps steps(session, !options.json);
    int result = kSuccess;
    int sources = 0;
    int sourceWords = 0;
    WordSplitter splitter([&](const Word& word) {
        const std::string digits = hexDigits(word);
        if (digits.empty()) {
            notes.add("not a hex word", shown(word), "not a 16-bit hex word");
            result = std::max(result, kBadWord);
            return;
        }
        const Steps::Step& step = steps.run(digits);
        if (!step.notices.empty()) {
            for (const std::string& notice : step.notices)
                notes.add("not a command", shown(word), oneLine(notice));
            result = std::max(result, kBadWord);
            return;
        }
        steps.write(step, entries, {});
    });
    const SourceRules rules = rulesOf(options);
    const auto addSources = [&](const std::vector<SetupText>& texts) {
        ++sources;
        ForeignCode foreign(profile, partners);
        entries.flushEach(false);
        sourceWords += decodeSources(profile, steps, entries, texts, notes, rules, foreign);
        entries.flushEach(true);
        foreign.tell(notes);
    };

    if (!options.words.empty()) {
        // The source files are read together, where the first of them stands,
        // so that a header's defines are known in its source.
        std::vector<SetupText> files;
        bool filesRead = false;
        for (const std::string& argument : options.words) {
            if (!namesFile(argument))
                continue;
            if (Outcome<std::string> text = readSource(argument))
                files.push_back({argument, std::move(text.value())});
            else {
                err << text.failure().message << '\n';
                result = std::max(result, text.failure().status);
            }
        }
        for (const std::string& argument : options.words) {
            if (namesFile(argument)) {
                if (!filesRead && !files.empty())
                    addSources(files);
                filesRead = true;
                continue;
            }
            for (char c : argument)
                splitter.add(c);
            splitter.end();
        }
    } else if (std::streambuf* source = in.rdbuf()) {
        using Traits = std::streambuf::traits_type;
        std::string start;
        if (!options.inputIsTerminal) {
            start.resize(kFirstLook);
            start.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, source->sgetn(start.data(), kFirstLook))));
        }
        if (SourceWords::looksLikeSource(start)) {
            for (auto c = source->sbumpc(); !Traits::eq_int_type(c, Traits::eof()) && start.size() <= kMaxSource;
                 c = source->sbumpc())
                start += Traits::to_char_type(c);
            if (start.size() > kMaxSource) {
                err << "stdin: larger than 16 MiB, not read\n";
                result = kBadWord;
            } else {
                addSources({SetupText{"stdin", std::move(start)}});
            }
        } else {
            for (char c : start)
                splitter.add(c);
            for (auto c = source->sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = source->sbumpc())
                splitter.add(Traits::to_char_type(c));
            splitter.end();
        }
    }
    entries.finish(notes.kept());
    if (sources > 0 && sourceWords == 0)
        result = kBadWord;
    return result;
}

} // namespace Terminal
