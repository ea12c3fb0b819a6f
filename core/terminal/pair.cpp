#include "modes.h"

#include "setups.h"
#include "terminal.h"
#include "textencoding.h"
#include "words.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

namespace {

// --- Pairs ----------------------------------------------------------------------

// One side of a pair: its program, its setup and where the setup comes from.
struct PairSide {
    const ChipProfile& profile;
    Session& session;
    std::string setup;
};

std::string whatItDoes(const PairCheck::Partners& partners, const PairSide& side)
{
    const bool sends = partners.sends(side.session.editor());
    const bool receives = partners.receives(side.session.editor());
    return sends && receives ? "sends and receives" : sends ? "only sends" : receives ? "only receives" : "neither sends nor receives";
}

std::string sideName(const PairSide& side)
{
    return side.profile.title + " (" + moduleName(side.profile) + ")";
}

// The rows of one direction as a table: a heading line that names both
// sides, then one line a check with its result first, so that a warning
// stands out at the start of its line.
void writeLink(const PairSide& sender, const PairSide& receiver, const std::vector<PairCheck::Row>& rows,
    std::ostream& out)
{
    out << sideName(sender) << ' ' << sender.setup << "  ->  " << sideName(receiver) << ' ' << receiver.setup << '\n';
    const auto cell = [](const std::string& text) { return text.empty() ? std::string("-") : text; };
    std::size_t widths[4] = {std::string("WARNING").size(), std::string("Check").size(), std::string("Sender").size(),
        std::string("Receiver").size()};
    for (const PairCheck::Row& row : rows) {
        widths[1] = std::max(widths[1], row.check.size());
        widths[2] = std::max(widths[2], cell(row.sender).size());
        widths[3] = std::max(widths[3], cell(row.receiver).size());
    }
    const auto line = [&](const std::string (&cells)[5]) {
        std::string text;
        for (std::size_t i = 0; i < 4; ++i)
            text += cells[i] + std::string(widths[i] - cells[i].size() + 2, ' ');
        out << text << cells[4] << '\n';
    };
    line({"Result", "Check", "Sender", "Receiver", "Formula"});
    for (const PairCheck::Row& row : rows)
        line({row.ok ? "OK" : "WARNING", row.check, cell(row.sender), cell(row.receiver), row.formula});
}

// The program of the registry that `name` names, in any case; for
// rfm-words also by its module ("rfm02").
const std::function<const ChipProfile&()>* findProgram(const PairCheck::Partners& partners, const std::string& name,
    Front front)
{
    for (const auto& [program, profile] : partners.programs)
        if (equalIgnoringAsciiCase(program, name) || (front == Front::Words && equalIgnoringAsciiCase(moduleName(profile()), name)))
            return &profile;
    return nullptr;
}

} // namespace

int pair(const ChipProfile& profile, const Options& options, const PairCheck::Partners* partners, std::istream& in,
    std::ostream& out, std::ostream& err, const SettingsPlace& settings)
{
    if (partners == nullptr || partners->programs.empty())
        return badArguments(profile, "--pair: this build knows no programs to pair with", err);
    const std::string& argument = *options.pair;
    const auto colon = argument.find(':');
    const std::string names = programNames(partners);
    if (colon == std::string::npos || colon == 0 || colon + 1 == argument.size())
        return badArguments(profile, "--pair needs PROGRAM:SETUP, such as Quessel:tx.cfg (PROGRAM is one of " + names + ")", err);
    const std::string program = argument.substr(0, colon);
    const auto* found = findProgram(*partners, program, options.front);
    if (found == nullptr)
        return badArguments(profile, "--pair: no program '" + shown(Word{program, false}) + "' (one of " + names + ")", err);
    const ChipProfile& other = (*found)();

    const Outcome<SetupText> text = readSetup(argument.substr(colon + 1), in);
    if (!text) {
        err << text.failure().message << '\n';
        return kBadArguments;
    }
    const std::unique_ptr<Session> theirs = loadSetup(other, text.value(), err, options.front);
    if (!theirs)
        return kBadArguments;
    // rfm-words may name this side's setup too; else it is the settings file.
    std::string ourFile;
    const std::unique_ptr<Session> ours = ownSetup(profile, options, in, err, settings, ourFile);
    if (!ours)
        return kBadArguments;
    const PairSide sides[2] = {{profile, *ours, ourFile.empty() ? "(power-on words)" : ourFile}, {other, *theirs, text.value().name}};

    nlohmann::json links = nlohmann::json::array();
    bool allOk = true;
    int directions = 0;
    for (const auto& [sender, receiver] : {std::pair{&sides[0], &sides[1]}, std::pair{&sides[1], &sides[0]}}) {
        if (!partners->sends(sender->session.editor()) || !partners->receives(receiver->session.editor()))
            continue;
        const std::vector<PairCheck::Row> rows =
            partners->checkLink(sender->session.editor(), receiver->session.editor(), options.pairOptions);
        for (const PairCheck::Row& row : rows)
            allOk = allOk && row.ok;
        if (options.json) {
            nlohmann::json list = nlohmann::json::array();
            for (const PairCheck::Row& row : rows)
                list.push_back({{"check", row.check}, {"sender", row.sender}, {"receiver", row.receiver},
                    {"formula", row.formula}, {"ok", row.ok}});
            links.push_back({{"sender", {{"program", sender->profile.title}, {"module", moduleName(sender->profile)},
                                            {"setup", sender->setup}}},
                {"receiver", {{"program", receiver->profile.title}, {"module", moduleName(receiver->profile)},
                                 {"setup", receiver->setup}}},
                {"rows", std::move(list)}});
        } else {
            if (directions > 0)
                out << '\n';
            writeLink(*sender, *receiver, rows, out);
        }
        ++directions;
    }
    if (directions == 0) {
        err << profile.title << ": " << sideName(sides[0]) << ' ' << whatItDoes(*partners, sides[0]) << " and "
            << sideName(sides[1]) << ' ' << whatItDoes(*partners, sides[1]) << ": no direction can carry data\n";
        return kBadArguments;
    }
    if (options.json)
        Entries::writeJson(profile, out, {{"ok", allOk}, {"links", std::move(links)}});
    return allOk ? kSuccess : kBadWord;
}

} // namespace Terminal
