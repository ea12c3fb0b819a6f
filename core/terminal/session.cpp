#include "session.h"

#include "commanddecl.h"
#include "pagevalues.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

std::string moduleName(const ChipProfile& profile)
{
    const std::string& header = profile.headerPrefix;
    const auto dash = header.find(" - ");
    return dash == std::string::npos ? header : header.substr(0, dash);
}

nlohmann::json wordJson(Session& session, int page)
{
    const ChipProfile& profile = session.editor().profile();
    const CommandWord word = session.word(page);
    nlohmann::json fields = nlohmann::json::array();
    for (const FieldDecl& field : profile.pages[static_cast<std::size_t>(page)].fields) {
        const unsigned value = getField(word, field.field());
        std::string bits;
        for (int bit = field.width - 1; bit >= 0; --bit)
            bits += ((value >> bit) & 1u) != 0 ? '1' : '0';
        fields.push_back({{"name", fieldSymbol(field)}, {"description", fieldDescription(field)}, {"value", value},
            {"unit", nullptr}, {"bits", bits}, {"lsb", field.lsb}, {"width", field.width}});
    }
    nlohmann::json values = nlohmann::json::array();
    for (const PageValues::Quantity& quantity : PageValues::quantities(profile, page))
        if (const std::optional<double> value = PageValues::shown(session.editor(), quantity))
            values.push_back({{"name", quantity.caption}, {"value", *value}, {"unit", quantity.unit}});
    return {{"word", formatHex(word, 4)}, {"command", profile.pageCaption(page)}, {"fields", std::move(fields)},
        {"values", std::move(values)}};
}

nlohmann::json specialJson(const SpecialWord& special, CommandWord word)
{
    return {{"word", formatHex(word, 4)}, {"command", special.nameOf(word)}, {"fields", nlohmann::json::array()},
        {"values", nlohmann::json::array()}};
}

std::string moduleKey(const ChipProfile& profile)
{
    std::string key = moduleName(profile);
    std::transform(key.begin(), key.end(), key.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return key;
}

std::vector<std::string> moduleKeys(const std::map<std::string, std::function<const ChipProfile&()>>& programs,
    bool withPrograms)
{
    std::vector<std::string> keys;
    for (const auto& [program, profile] : programs)
        keys.push_back(withPrograms ? moduleKey(profile()) + " (" + program + ")" : moduleKey(profile()));
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::string programNames(const PairCheck::Partners* partners)
{
    std::string names;
    if (partners != nullptr)
        for (const auto& [program, partner] : partners->programs)
            names += (names.empty() ? "" : ", ") + program;
    return names;
}

SettingsPlace readOnly(const SettingsPlace& settings)
{
    return SettingsPlace{SettingsFiles::fileToRead(settings), {}};
}

std::string placeOf(const std::string& source, int line)
{
    return source + ':' + std::to_string(line);
}

} // namespace Terminal
