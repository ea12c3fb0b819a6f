#include "setups.h"

#include "commanddecl.h"
#include "settingsfolder.h"
#include "terminal.h"
#include "sourcewords.h"
#include "words.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>
#include <sys/stat.h>

namespace Terminal {

void tellNoCommand(const ChipProfile& profile, const std::string& place, const std::string& digits, std::ostream& err)
{
    err << place << ": " << digits << " is not an " << moduleName(profile) << " command\n";
}

Outcome<std::string> readSource(const std::string& path)
{
    std::string text;
    std::string error;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        error = std::strerror(errno);
    else if (SettingsFiles::readAll(path, text, error))
        return text;
    return Failure{path + ": " + error, kBadArguments};
}

Outcome<SetupText> readSetup(const std::string& argument, std::istream& in)
{
    SetupText setup{argument == "-" ? "stdin" : argument, {}};
    if (argument == "-") {
        using Traits = std::streambuf::traits_type;
        if (std::streambuf* source = in.rdbuf())
            for (auto c = source->sbumpc(); !Traits::eq_int_type(c, Traits::eof()) && setup.text.size() <= kMaxSource;
                 c = source->sbumpc())
                setup.text += Traits::to_char_type(c);
        if (setup.text.size() > kMaxSource)
            return Failure{"stdin: larger than 16 MiB, not read", kBadWord};
        return setup;
    }
    Outcome<std::string> text = readSource(argument);
    if (!text)
        return text.failure();
    setup.text = std::move(text.value());
    return setup;
}

bool isSettingsText(std::string_view text)
{
    const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    constexpr std::string_view kTitleEnd = " - Config";
    return (first.size() >= kTitleEnd.size() && first.substr(first.size() - kTitleEnd.size()) == kTitleEnd)
        || text.substr(0, 1) == "~" || text.find("\n~") != std::string_view::npos;
}

void Notes::add(const std::string& kind, const std::string& place, const std::string& text)
{
    err_ << place << ": " << text << '\n';
    if (keep_)
        notes_.push_back({kind, place, text});
}

std::string sourceRules(const Options& options, SourceRules& rules)
{
    rules.force = options.force;
    if (options.function)
        rules.selection.function = *options.function;
    if (options.lines) {
        const std::string& range = *options.lines;
        const auto dash = range.find('-');
        const auto number = [](const std::string& text) {
            if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
                return 0;
            return std::stoi(text);
        };
        const int first = dash == std::string::npos ? 0 : number(range.substr(0, dash));
        const int last = dash == std::string::npos ? 0 : number(range.substr(dash + 1));
        if (first < 1 || last < first)
            return "--lines needs a range of line numbers A-B with A <= B, such as 20-45";
        rules.selection.firstLine = first;
        rules.selection.lastLine = last;
    }
    return {};
}

SourceRules rulesOf(const Options& options)
{
    SourceRules rules;
    sourceRules(options, rules);
    return rules;
}

std::string wordNote(const ChipProfile& profile, const SourceRead::Word& word)
{
    const std::string digits = formatHex(word.found.word, 4);
    return word.command >= 0 ? digits + " (" + profile.pageCaption(word.command) + ")" : digits;
}

namespace {

// Why the window would not keep the page's word as it stands: a value it
// shows none of (a centre frequency in the reserved band), or one that it
// refuses when it is typed back (F below 96). "" when it keeps it.
std::string windowObjection(Session& session, int page)
{
    Editor& editor = session.editor();
    const CommandWord word = editor.word(page);
    for (const PageValues::Quantity& quantity : PageValues::quantities(editor.profile(), page)) {
        if (!PageValues::shown(editor, quantity))
            return "the window shows no " + quantity.caption + " for it";
        const std::string text = editor.controls().text(quantity.control);
        const std::vector<std::string> notices = session.commitText(quantity.control, text);
        const CommandWord after = editor.word(page);
        editor.setWord(page, word);
        editor.rewritePage(page);
        if (!notices.empty())
            return "the window makes it " + formatHex(after, 4) + ": " + oneLine(notices.front());
    }
    return {};
}

} // namespace

int loadSources(const ChipProfile& profile, Session& session, const std::vector<SetupText>& sources, Notes& notes,
    const SourceRules& rules, std::vector<std::string>* held)
{
    // For an import: the place of each page's last word, and the page's word before it.
    std::map<int, std::pair<std::string, CommandWord>> loaded;
    std::vector<SourceRead::File> files;
    for (const SetupText& source : sources)
        files.push_back({source.name, source.text});
    int found = 0;
    SourceRead::read(profile, files, rules.selection, [&](const SourceRead::Word& word) {
        const std::string place = SourceRead::placeOf(word.found);
        switch (word.use) {
        case SourceRead::Use::NoCommand:
            notes.add("not a command", place, formatHex(word.found.word, 4) + " is not an " + moduleName(profile) + " command");
            return;
        case SourceRead::Use::Named:
            ++found;
            return;
        case SourceRead::Use::Alternative:
            notes.add("alternative", place, wordNote(profile, word) + " is " + word.reason + ", not loaded");
            return;
        case SourceRead::Use::Held:
            if (held)
                held->push_back(place + ": " + wordNote(profile, word) + ", " + word.reason);
            if (!rules.force) {
                if (!held)
                    notes.add("held", place, wordNote(profile, word) + " " + word.reason + ", not loaded");
                return;
            }
            break;
        case SourceRead::Use::Load:
            break;
        }
        const CommandWord before = word.command >= 0 ? session.word(word.command) : 0;
        if (session.recognize(formatHex(word.found.word, 4)).empty()) {
            ++found;
            if (held && word.use == SourceRead::Use::Load)
                loaded.try_emplace(word.command, std::string(), before).first->second.first = place;
        }
    });
    for (const auto& [page, last] : loaded) {
        const std::string objection = windowObjection(session, page);
        if (objection.empty())
            continue;
        held->push_back(last.first + ": " + formatHex(session.word(page), 4) + " (" + profile.pageCaption(page) + "), " + objection);
        if (!rules.force) {
            session.editor().setWord(page, last.second);
            session.editor().rewritePage(page);
        }
    }
    if (found == 0) {
        std::string names;
        for (const SetupText& source : sources)
            names += (names.empty() ? "" : ", ") + source.name;
        notes.add("nothing found", names, "no " + moduleName(profile) + " command word found");
    }
    return found;
}

int loadSource(const ChipProfile& profile, Session& session, const SetupText& setup, std::ostream& err)
{
    Notes notes(err);
    return loadSources(profile, session, {setup}, notes);
}

int loadWordList(const ChipProfile& profile, Session& session, const SetupText& setup, std::ostream& err)
{
    int found = 0;
    int count = 0;
    WordSplitter splitter([&](const Word& word) {
        ++count;
        const std::string digits = hexDigits(word);
        if (digits.empty())
            err << setup.name << ": " << shown(word) << " is not a 16-bit hex word\n";
        else if (session.recognize(digits).empty())
            ++found;
        else
            tellNoCommand(profile, setup.name + " word " + std::to_string(count), digits, err);
    });
    for (char c : setup.text)
        splitter.add(c);
    splitter.end();
    if (found == 0)
        err << setup.name << ": no " << moduleName(profile) << " command word found\n";
    return found;
}

namespace {

// Lays a setup over the session's words: a settings file's words, a list of
// words (rfm-words), or the words a source writes. False when it holds no
// command.
bool addSetup(const ChipProfile& profile, Session& session, const SetupText& setup, Notes& notes, Front front,
    const SourceRules& rules)
{
    if (isSettingsText(setup.text)) {
        session.editor().loadSettingsText(setup.text);
        return true;
    }
    if (front == Front::Words && !SourceWords::looksLikeSource(setup.text))
        return loadWordList(profile, session, setup, notes.err()) > 0;
    return loadSources(profile, session, {setup}, notes, rules) > 0;
}

} // namespace

std::unique_ptr<Session> loadSetup(const ChipProfile& profile, const SetupText& setup, Notes& notes, Front front,
    const SourceRules& rules)
{
    auto session = std::make_unique<Session>(profile, Options{}, SettingsPlace{});
    return addSetup(profile, *session, setup, notes, front, rules) ? std::move(session) : nullptr;
}

std::unique_ptr<Session> ownSetup(const ChipProfile& profile, const Options& options, std::istream& in,
    Notes& notes, const SettingsPlace& settings, std::string& name)
{
    if (options.words.empty()) {
        name = SettingsFiles::fileToRead(settings);
        return std::make_unique<Session>(profile, Options{}, readOnly(settings));
    }
    // Several setups are laid over the power-on words in turn, as firmware
    // writes them one after the other; source files next to each other are
    // read together, so that a header's defines are known in its source.
    auto session = std::make_unique<Session>(profile, Options{}, SettingsPlace{});
    std::vector<SetupText> sources;
    const auto readSources = [&] {
        const bool found = sources.empty() || loadSources(profile, *session, sources, notes, rulesOf(options)) > 0;
        sources.clear();
        return found;
    };
    for (const std::string& argument : options.words) {
        Outcome<SetupText> setup = readSetup(argument, in);
        if (!setup) {
            notes.err() << setup.failure().message << '\n';
            return nullptr;
        }
        name += (name.empty() ? "" : ", ") + setup.value().name;
        const bool source = !isSettingsText(setup.value().text)
            && (options.front != Front::Words || SourceWords::looksLikeSource(setup.value().text));
        if (source) {
            sources.push_back(std::move(setup.value()));
            continue;
        }
        if (!readSources() || !addSetup(profile, *session, setup.value(), notes, options.front, rulesOf(options)))
            return nullptr;
    }
    if (!readSources())
        return nullptr;
    return session;
}

std::vector<Change> changesBetween(Session& before, Session& after)
{
    std::vector<Change> changes;
    const ChipProfile& profile = before.editor().profile();
    for (int page = 0; page < static_cast<int>(profile.table.size()); ++page) {
        Change change{page, before.word(page), after.word(page), {}, {}};
        if (change.from == change.to)
            continue;
        for (const PageValues::Quantity& quantity : PageValues::quantities(profile, page)) {
            const std::optional<double> from = PageValues::shown(before.editor(), quantity);
            const std::optional<double> to = PageValues::shown(after.editor(), quantity);
            if (!from || !to || *from == *to)
                continue;
            const auto nearest = PageValues::nearestWord(after.editor(), page, quantity, *to);
            change.quantities.push_back({quantity, *from, *to, nearest ? nearest->step : 0.0});
        }
        for (const FieldDecl& field : profile.pages[static_cast<std::size_t>(page)].fields) {
            const unsigned from = getField(change.from, field.field());
            const unsigned to = getField(change.to, field.field());
            if (from != to)
                change.fields.push_back({field, from, to});
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

std::string describe(const ChipProfile& profile, const Change& change)
{
    std::string text = profile.pageCaption(change.page) + ":";
    std::string separator = " ";
    for (const QuantityChange& q : change.quantities) {
        text += separator;
        if (change.quantities.size() > 1)
            text += q.quantity.caption + " ";
        text += PageValues::formatValue(q.from, q.step) + ' ' + q.quantity.unit + " -> "
            + PageValues::formatValue(q.to, q.step) + ' ' + q.quantity.unit;
        separator = ", ";
    }
    if (change.quantities.empty()) {
        for (const FieldChange& f : change.fields) {
            text += separator + fieldSymbol(f.field) + ' ' + std::to_string(f.from) + " -> " + std::to_string(f.to);
            separator = ", ";
        }
    }
    return text + " (" + formatHex(change.from, 4) + " -> " + formatHex(change.to, 4) + ")";
}

nlohmann::json changesJson(const ChipProfile& profile, const std::vector<Change>& changes)
{
    nlohmann::json list = nlohmann::json::array();
    for (const Change& change : changes) {
        nlohmann::json values = nlohmann::json::array();
        for (const QuantityChange& q : change.quantities)
            values.push_back({{"name", q.quantity.caption}, {"unit", q.quantity.unit}, {"from", q.from}, {"to", q.to}});
        nlohmann::json fields = nlohmann::json::array();
        for (const FieldChange& f : change.fields)
            fields.push_back({{"name", fieldSymbol(f.field)}, {"description", fieldDescription(f.field)}, {"from", f.from},
                {"to", f.to}, {"lsb", f.field.lsb}, {"width", f.field.width}});
        list.push_back({{"command", profile.pageCaption(change.page)}, {"from", formatHex(change.from, 4)},
            {"to", formatHex(change.to, 4)}, {"values", std::move(values)}, {"fields", std::move(fields)}});
    }
    return list;
}

} // namespace Terminal
