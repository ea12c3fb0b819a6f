#include "chipprofile.h"

#include "editor.h"

std::string ChipProfile::versionText() const
{
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.revision);
}

std::string ChipProfile::windowTitle() const
{
    return title + " V" + versionText() + " - " + credits;
}

std::string ChipProfile::pageCaption(int page) const
{
    if (isCommand(page))
        return table[static_cast<std::size_t>(page)].caption;
    const auto info = static_cast<std::size_t>(page) - table.size();
    return page >= 0 && info < infoPages.size() ? infoPages[info].caption : std::string();
}

std::string SpecialWord::nameOf(CommandWord value) const
{
    const auto data = static_cast<CommandWord>(value & ~mask);
    if (mask == 0xFFFF)
        return caption;
    const int digits = (~mask & 0xFF00) != 0 ? 4 : 2;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (int k = digits - 1; k >= 0; --k)
        text += kHex[(data >> (4 * k)) & 0xF];
    return caption + " " + text;
}

const SpecialWord* ChipProfile::specialWord(std::int64_t value) const
{
    for (const SpecialWord& special : specialWords)
        if (value >= 0 && value <= 0xFFFF && (static_cast<CommandWord>(value) & special.mask) == special.word)
            return &special;
    return nullptr;
}

std::array<std::string, 16> bitCaptions(const CommandDef& def, const CommandPage& page)
{
    std::array<std::string, 16> captions;
    for (int bit = 0; bit < 16; ++bit) {
        if (def.isFixed(bit)) {
            // One character, appended to the empty caption: no copy of a C string.
            captions[static_cast<std::size_t>(bit)].push_back(def.fixedBit(bit) ? '1' : '0');
        } else {
            const auto it = page.bitNames.find(bit);
            captions[static_cast<std::size_t>(bit)] = it == page.bitNames.end() ? std::string() : it->second;
        }
    }
    return captions;
}

std::vector<PageAction> refreshOrder(std::initializer_list<RefreshStep> steps)
{
    std::vector<PageAction> order;
    for (const RefreshStep& step : steps) {
        if (step.action) {
            order.push_back(step.action);
            continue;
        }
        const int index = step.page;
        order.push_back([index](Editor& editor) { editor.refreshPage(index); });
        order.push_back([index](Editor& editor) { editor.writeBits(index); });
    }
    return order;
}

void setFieldNames(std::vector<CommandPage>& pages, std::span<const CommandDecl* const> order)
{
    for (std::size_t i = 0; i < pages.size() && i < order.size(); ++i) {
        pages[i].bitNames = fieldBitNames(*order[i]);
        pages[i].fields.clear();
        for (const FieldDecl& field : order[i]->fields)
            if (field.declared())
                pages[i].fields.push_back(field);
    }
}

std::vector<int> tableOrder(const CommandTable& table)
{
    std::vector<int> order;
    for (const CommandDef& def : table)
        order.push_back(def.index);
    return order;
}

std::string fieldMeaning(const CommandPage& page, const FieldDecl& field)
{
    if (const auto own = page.fieldMeanings.find(field.lsb); own != page.fieldMeanings.end())
        return own->second;
    return fieldDescription(field);
}
