#include "modes.h"

#include "setups.h"
#include "terminal.h"
#include "words.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

namespace Terminal {

int import(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings)
{
    if (settings.file.empty()) {
        err << profile.title << ": this program keeps no settings file; name one with --settings FILE\n";
        return kBadWord;
    }
    Session before(profile, Options{}, readOnly(settings));
    // The program's own file is made from the earlier one it starts from only
    // by a save that succeeds, not at the start of an import that may fail.
    SettingsPlace target = settings;
    target.copySeedAtStart = false;
    Session after(profile, Options{}, options.dryRun ? readOnly(settings) : target);
    after.editor().setConflicts(options.force ? Editor::Conflicts::KeepMine : Editor::Conflicts::KeepFile);
    const SourceRules rules = rulesOf(options);
    // The sources are read together: a header's defines are known in its source.
    std::vector<SetupText> sources;
    for (const std::string& argument : options.words) {
        Outcome<SetupText> text = readSetup(argument, in);
        if (!text) {
            err << text.failure().message << '\n';
            return text.failure().status;
        }
        sources.push_back(std::move(text.value()));
    }
    Notes notes(err);
    std::vector<std::string> held;
    const int found = loadSources(profile, after, sources, notes, rules, &held);
    // What the source does not write as it stands is said with its place;
    // without --force nothing at all is written then.
    for (const std::string& word : held)
        out << (options.force ? "written with --force: " : "not written: ") << word << '\n';
    if (!held.empty() && !options.force) {
        out << settings.file << ": nothing written: " << held.size()
            << (held.size() == 1 ? " word is not written as the source has it (--force writes it)\n"
                                 : " words are not written as the source has them (--force writes them)\n");
        return kBadWord;
    }
    if (found == 0)
        return kBadWord;
    const std::vector<Change> changes = changesBetween(before, after);
    for (const Change& change : changes)
        out << describe(profile, change) << '\n';
    if (changes.empty()) {
        out << settings.file << ": already holds these words\n";
        return kSuccess;
    }
    if (options.dryRun) {
        out << settings.file << ": not written (--dry-run)\n";
        return kSuccess;
    }
    const Outcome<std::vector<std::string>> saved = after.save();
    if (!saved) {
        std::istringstream lines(saved.failure().message);
        for (std::string line; std::getline(lines, line);)
            err << profile.title << ": " << line << '\n';
        return saved.failure().status;
    }
    for (const std::string& notice : saved.value())
        err << profile.title << ": " << oneLine(notice) << '\n';
    // A command that another program changed in the file since this import
    // read it keeps the file's word, unless --force: the import says which,
    // and does not call them written.
    const std::vector<std::string>& kept = after.editor().keptByFile();
    for (const std::string& conflict : kept)
        err << profile.title << ": " << conflict << " (--force writes the imported word)\n";
    if (!kept.empty()) {
        out << settings.file << ": written but for " << kept.size() << (kept.size() == 1 ? " command" : " commands")
            << " that another program changed meanwhile\n";
        return kBadWord;
    }
    out << settings.file << ": written\n";
    return kSuccess;
}

} // namespace Terminal
