#include "sourceread.h"

#include "hexnumber.h"

#include <algorithm>
#include <map>

namespace SourceRead {

namespace {

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k)
        text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    return text;
}

std::string fileLine(const std::string& file, int line)
{
    return (file.empty() ? std::string("line ") : file + ":") + std::to_string(line);
}

} // namespace

int commandOf(const ChipProfile& profile, CommandWord word)
{
    if (profile.specialWord(word) != nullptr)
        return -1;
    for (const CommandDef& def : profile.table)
        if ((word & def.recognitionMask) == def.recognitionPattern)
            return def.index;
    return -1;
}

std::string placeOf(const SourceWords::Found& found)
{
    std::string place = fileLine(found.file, found.line);
    if (found.defineLine != 0 && (found.defineLine != found.line || found.defineFile != found.file))
        place += ", defined at " + fileLine(found.defineFile, found.defineLine);
    return place;
}

std::vector<std::string> read(const ChipProfile& profile, const std::vector<File>& files,
    const SourceWords::Selection& selection, const std::function<void(const Word&)>& onWord)
{
    SourceWords::Reader reader([&](CommandWord word) { return commandOf(profile, word); });
    for (const File& file : files)
        reader.define(file.text, file.name);
    const auto take = [&](const SourceWords::Found& found) {
        Word word;
        word.found = found;
        word.command = commandOf(profile, found.word);
        word.special = profile.specialWord(found.word);
        const std::string digits = formatWord(found.word);
        switch (found.role) {
        case SourceWords::Role::RunTime:
            word.use = Use::Held;
            word.reason = "built at run time from " + joined(found.names) + " (" + digits + " before them)";
            break;
        case SourceWords::Role::Unwritten:
            word.use = Use::Held;
            word.reason = "defined, not written";
            break;
        case SourceWords::Role::Alternative:
            word.use = Use::Alternative;
            word.reason = "an alternative to the word of line " + std::to_string(found.firstBranchLine);
            break;
        case SourceWords::Role::Written:
            if (word.special != nullptr) {
                word.use = Use::Named;
            } else if (word.command < 0) {
                word.use = Use::NoCommand;
            } else {
                const CommandDef& def = profile.table[static_cast<std::size_t>(word.command)];
                const CommandWord forced = forceFixedBits(def, found.word);
                if (forced != found.word) {
                    word.use = Use::Held;
                    word.reason = "the window makes it " + formatWord(forced) + ": its fixed bits";
                }
            }
            break;
        }
        // A run-time expression or an unwritten define that gives no command
        // of this module is none of its words; one that gives a read or a
        // data write is named.
        if (found.role != SourceWords::Role::Written && word.special != nullptr) {
            if (found.role == SourceWords::Role::Unwritten)
                return;
            word.use = Use::Named;
        }
        if (word.use == Use::Held && found.role != SourceWords::Role::Written && word.command < 0)
            return;
        onWord(word);
    };
    int written = 0;
    for (const File& file : files)
        reader.read(file.text, file.name, [&](const SourceWords::Found& found) {
            ++written;
            take(found);
        }, selection);
    std::vector<SourceWords::Found> unwritten;
    reader.unwritten([&](const SourceWords::Found& found) { unwritten.push_back(found); });
    // Defines that no code uses, in files without code that writes a word,
    // are a list of the words themselves, as an export of defines writes
    // them; a command defined more than once there is not decided.
    std::map<int, int> defines;
    for (const SourceWords::Found& found : unwritten)
        ++defines[commandOf(profile, found.word)];
    for (SourceWords::Found found : unwritten) {
        const int command = commandOf(profile, found.word);
        if (written == 0 && (command < 0 || defines[command] == 1))
            found.role = SourceWords::Role::Written;
        if (written == 0 && command >= 0 && defines[command] > 1) {
            Word word;
            word.found = found;
            word.use = Use::Held;
            word.command = command;
            word.reason = "one of " + std::to_string(defines[command]) + " defines of the command, none written";
            onWord(word);
            continue;
        }
        take(found);
    }
    std::vector<std::string> undefined;
    for (const std::string& name : reader.unknownNames()) {
        const bool constantLike = std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })
            && std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
        if (constantLike)
            undefined.push_back(name);
    }
    return undefined;
}

} // namespace SourceRead
