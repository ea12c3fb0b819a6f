#include "pagevalues.h"

#include "textencoding.h"

#include "arithmetic.h"
#include "chipprofile.h"
#include "editor.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace PageValues {

namespace {

// The units a page shows, each with what it measures and its size in the
// base unit of that.
struct Unit {
    std::string_view name;
    std::string_view measures;
    double size;
};
constexpr Unit kUnits[] = {
    {"MHz", "Hz", 1e6}, {"kHz", "Hz", 1e3}, {"Hz", "Hz", 1}, {"kbps", "bps", 1e3}, {"bps", "bps", 1},
    {"baud", "bps", 1}, {"dBm", "dBm", 1}, {"V", "V", 1}, {"mV", "V", 1e-3}, {"ms", "s", 1e-3}, {"s", "s", 1}, {"pF", "F", 1},
};

const Unit* unitNamed(std::string_view name)
{
    for (const Unit& unit : kUnits)
        if (unit.name == name)
            return &unit;
    // Comments write kbps as Kbps or KBPS, MHz as Mhz.
    for (const Unit& unit : kUnits) {
        if (unit.name.size() >= 2 && equalIgnoringAsciiCase(unit.name, name))
            return &unit;
    }
    return nullptr;
}

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" :");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" :");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

std::vector<Quantity> quantities(const ChipProfile& profile, int page)
{
    std::vector<Quantity> found;
    if (!profile.isCommand(page))
        return found;
    for (const RowDecl& row : profile.pages[static_cast<std::size_t>(page)].rows) {
        for (std::size_t k = 0; k + 1 < row.items.size(); ++k) {
            const RowItem& item = row.items[k];
            const RowItem& next = row.items[k + 1];
            if (item.kind != ControlKind::Field || !next.name.empty() || !unitNamed(trimmed(next.text)))
                continue;
            const std::string caption = k > 0 && row.items[k - 1].name.empty() ? trimmed(row.items[k - 1].text) : item.name;
            found.push_back({item.name, caption, trimmed(next.text)});
        }
    }
    return found;
}

std::optional<double> shown(const Editor& editor, const Quantity& quantity)
{
    const std::string text = editor.controls().text(quantity.control);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos || !(std::isdigit(static_cast<unsigned char>(text[first])) || text[first] == '.'))
        return std::nullopt;
    const double value = Arithmetic::leadingNumber(std::string_view(text).substr(first));
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::vector<Stated> statedValues(std::string_view comment)
{
    std::vector<Stated> found;
    std::size_t i = 0;
    while (i < comment.size()) {
        const bool startsNumber = std::isdigit(static_cast<unsigned char>(comment[i]))
            && (i == 0 || !(std::isalnum(static_cast<unsigned char>(comment[i - 1])) || comment[i - 1] == '.'));
        if (!startsNumber) {
            ++i;
            continue;
        }
        const auto digit = [&](std::size_t at) {
            return at < comment.size() && std::isdigit(static_cast<unsigned char>(comment[at])) != 0;
        };
        // A decimal comma is a decimal point: "4,8 kbps".
        std::size_t end = i;
        std::string number;
        while (digit(end) || ((comment[end] == '.' || comment[end] == ',') && digit(end + 1))) {
            number += comment[end] == ',' ? '.' : comment[end];
            ++end;
        }
        // "9k6": kbps with the k as its decimal point, a unit after it or not.
        if (end + 1 < comment.size() && (comment[end] == 'k' || comment[end] == 'K') && digit(end + 1)
            && number.find('.') == std::string::npos) {
            std::size_t after = end + 1;
            std::string fraction;
            while (digit(after))
                fraction += comment[after++];
            if (after == comment.size() || !std::isalnum(static_cast<unsigned char>(comment[after]))
                || comment[after] == ' ' || unitNamed(comment.substr(after, 4)) || unitNamed(comment.substr(after, 3))) {
                const double value = Arithmetic::leadingNumber(number + "." + fraction);
                if (std::isfinite(value))
                    found.push_back({value, "kbps", std::string(comment.substr(i, after - i))});
                i = after;
                continue;
            }
        }
        std::size_t unitStart = end;
        while (unitStart < comment.size() && comment[unitStart] == ' ')
            ++unitStart;
        std::size_t unitEnd = unitStart;
        while (unitEnd < comment.size() && std::isalpha(static_cast<unsigned char>(comment[unitEnd])))
            ++unitEnd;
        if (const Unit* unit = unitNamed(comment.substr(unitStart, unitEnd - unitStart))) {
            const double value = Arithmetic::leadingNumber(number);
            if (std::isfinite(value))
                found.push_back({value, std::string(unit->name), std::string(comment.substr(i, unitEnd - i))});
        }
        i = std::max(unitEnd, end);
    }
    return found;
}

std::optional<double> convert(const Stated& stated, const std::string& unit)
{
    const Unit* from = unitNamed(stated.unit);
    const Unit* to = unitNamed(unit);
    if (!from || !to || from->measures != to->measures)
        return std::nullopt;
    return stated.value * from->size / to->size;
}

std::optional<Nearest> nearestWord(Editor& editor, int page, const Quantity& quantity, double target)
{
    const CommandDef& def = editor.profile().table.at(static_cast<std::size_t>(page));
    const CommandWord mask = def.parameterMask();
    if (std::popcount(static_cast<unsigned>(mask)) > 12)
        return std::nullopt;
    const CommandWord own = editor.word(page);
    const std::optional<double> ownValue = shown(editor, quantity);
    if (!ownValue)
        return std::nullopt;
    std::optional<Nearest> best;
    double step = INFINITY;
    // Every subset of the parameter bits, from none to all of them.
    unsigned sub = 0;
    do {
        const auto word = static_cast<CommandWord>(def.fixedValue | sub);
        editor.setWord(page, word);
        editor.rewritePage(page);
        if (const std::optional<double> value = shown(editor, quantity)) {
            const double fromOwn = std::fabs(*value - *ownValue);
            if (fromOwn > 1e-12 * std::max(1.0, std::fabs(*ownValue)))
                step = std::min(step, fromOwn);
            if (!best || std::fabs(*value - target) < std::fabs(best->value - target))
                best = Nearest{word, *value, 0};
        }
        sub = (sub - mask) & mask;
    } while (sub != 0);
    editor.setWord(page, own);
    editor.rewritePage(page);
    if (best)
        best->step = step;
    return best;
}

std::string describe(Editor& editor, int page, CommandWord word)
{
    const CommandWord own = editor.word(page);
    editor.setWord(page, word);
    editor.rewritePage(page);
    std::string text;
    for (const Quantity& quantity : quantities(editor.profile(), page)) {
        const std::optional<double> value = shown(editor, quantity);
        if (!value)
            continue;
        const std::optional<Nearest> nearest = nearestWord(editor, page, quantity, *value);
        text += (text.empty() ? "" : ", ") + formatValue(*value, nearest ? nearest->step : INFINITY) + ' ' + quantity.unit;
    }
    editor.setWord(page, own);
    editor.rewritePage(page);
    return text;
}

std::string formatValue(double value, double step)
{
    int decimals = 3;
    if (std::isfinite(step) && step > 0)
        decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step))) + 1, 3, 6);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    while (result.back() == '0')
        result.pop_back();
    if (result.back() == '.')
        result.pop_back();
    return result;
}

} // namespace PageValues
