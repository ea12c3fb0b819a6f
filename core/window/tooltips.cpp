#include "tooltips.h"

#include "chipprofile.h"
#include "widgetregistry.h"
#include "windowcontrols.h"

#include <QWidget>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Every listing option acts when the next word is generated, not on the
// words already in the listing.
const QString kNextGenerate = QStringLiteral("; applies to the next Generate");

// "x3 ... x0" for a field of several bits, its symbol for a single bit.
std::string bitRange(const FieldDecl& field)
{
    const std::string symbol = fieldSymbol(field);
    if (field.width == 1)
        return symbol;
    return symbol + std::to_string(field.width - 1) + " ... " + symbol + "0";
}

// What a bit box stands for: its field and what the field sets, or where
// the page shows the field's value when neither the page nor the caption
// names a meaning. The bit's place follows the first line; the lines after
// it are the page's formula for the field.
QString bitTooltip(const CommandDef& command, const CommandPage& page, const FieldDecl& field, int bit)
{
    const std::string meaning = fieldMeaning(page, field);
    std::string text = bitRange(field) + ": "
        + (meaning.empty() ? "a value of the " + command.caption + " word, shown in the fields below" : meaning);
    if (field.width > 1) {
        const std::string place = " (bit " + std::to_string(bit - field.lsb) + " of " + std::to_string(field.width) + ")";
        text.insert(std::min(text.find('\n'), text.size()), place);
    }
    return qs(text);
}

} // namespace

void addTooltips(const ChipProfile& profile, const WidgetRegistry& widgets)
{
    const std::pair<const char*, QString> frame[] = {
        {Controls::cmdPORAll, QStringLiteral("Power-on reset: every word back to the value the module has after power-on")},
        {Controls::cmdPORSingle,
            QStringLiteral("Power-on reset of this page: its word back to the value the module has after power-on")},
        {Controls::txtAutoSelect,
            QStringLiteral("Type or paste a command word (hex) to find its page; with Fill In the page takes the word")},
        {Controls::chkAutoSelectFillIn,
            QStringLiteral("Fill In: the page that Tab by Code finds takes the word and shows its values")},
        {Controls::chkPICASM, QStringLiteral("Each word as two PIC assembler MOVLW lines, high byte first") + kNextGenerate},
        {Controls::chkIncludeComments,
            QStringLiteral("A comment line naming the command before each word") + kNextGenerate},
        {Controls::chkExtendedComments,
            QStringLiteral("With Include Comments: comment lines that spell out the page's settings") + kNextGenerate},
        {Controls::txtCommentPrefix, QStringLiteral("The text that opens every comment line") + kNextGenerate},
    };
    for (const auto& [name, text] : frame)
        if (QWidget* widget = widgets.widget(name))
            widget->setToolTip(text);

    for (std::size_t page = 0; page < profile.table.size() && page < profile.pages.size(); ++page) {
        const CommandDef& command = profile.table[page];
        const CommandPage& commandPage = profile.pages[page];
        for (const FieldDecl& field : commandPage.fields) {
            for (int bit = field.lsb; bit < field.lsb + field.width; ++bit) {
                const QString box = qs(command.bitBoxes) + QStringLiteral("(%1)").arg(bit);
                if (QWidget* widget = widgets.widget(box))
                    widget->setToolTip(bitTooltip(command, commandPage, field, bit));
            }
        }
    }
}
