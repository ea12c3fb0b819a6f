#include "pairlinks.h"

#include "editor.h"
#include "session.h"

#include <string_view>

namespace Terminal {

namespace {

std::string whatItDoes(const PairCheck::Partners& partners, const PairSide& side)
{
    const bool sends = partners.sends(side.editor);
    const bool receives = partners.receives(side.editor);
    return sends && receives ? "sends and receives" : sends ? "only sends" : receives ? "only receives" : "neither sends nor receives";
}

} // namespace

std::string sideName(const PairSide& side)
{
    return side.profile.title + " (" + moduleName(side.profile) + ")";
}

std::vector<PairLink> pairLinks(const PairCheck::Partners& partners, const PairSide& first, const PairSide& second,
    const PairCheck::Options& options)
{
    std::vector<PairLink> links;
    for (const auto& [sender, receiver] : {std::pair{&first, &second}, std::pair{&second, &first}})
        if (partners.sends(sender->editor) && partners.receives(receiver->editor))
            links.push_back({sender, receiver, partners.checkLink(sender->editor, receiver->editor, options)});
    return links;
}

std::string noLinkReason(const PairCheck::Partners& partners, const PairSide& first, const PairSide& second)
{
    return sideName(first) + ' ' + whatItDoes(partners, first) + " and " + sideName(second) + ' '
        + whatItDoes(partners, second) + ": no direction can carry data";
}

std::string settingsProgram(const PairCheck::Partners& partners, const std::string& text)
{
    constexpr std::string_view kTitleEnd = " - Config";
    const std::string_view first = std::string_view(text).substr(0, text.find_first_of("\r\n"));
    if (first.size() <= kTitleEnd.size() || first.substr(first.size() - kTitleEnd.size()) != kTitleEnd)
        return {};
    const std::string_view title = first.substr(0, first.size() - kTitleEnd.size());
    for (const auto& [program, profile] : partners.programs)
        if (program == title)
            return program;
    return {};
}

} // namespace Terminal
