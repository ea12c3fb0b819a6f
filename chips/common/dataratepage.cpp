#include "dataratepage.h"
#include "pagecontrols.h"
#include "commandkinds.h"

#include "arithmetic.h"
#include "bitrate.h"
#include "editor.h"
#include "pagepieces.h"

#include <string>
#include <vector>

namespace {

unsigned divisor(const Editor& editor, const DataratePageKind& kind)
{
    return prescalerDivisor(kind.prescaler && fieldValue(editor, kind.page, *kind.prescaler) != 0);
}

// A rate of 0 (or a text without a number) sets R = 0 without a message.
void commitBitRate(Editor& editor, const DataratePageKind& kind)
{
    const double kbps = Arithmetic::leadingNumber(editor.controls().text(Controls::txtBitrate));
    std::int64_t r = 0;
    if (kbps != 0.0)
        r = clampWithMessage(editor, kind.range, bitRateParameter(kbps, divisor(editor, kind)));
    storeField(editor, kind.page, kind.r, static_cast<unsigned>(r));
    editor.rewritePage(kind.page);
}

} // namespace

void refreshBitRate(Editor& editor, const DataratePageKind& kind)
{
    editor.controls().setText(Controls::txtBitrate, bitRateText(fieldValue(editor, kind.page, kind.r), divisor(editor, kind)));
}

DataratePageKind prescaledDatarateKind(int page)
{
    return {page, CommandKinds::rateR.field(), CommandKinds::prescaler.field(), {"r6...r0", 0, 127}, "r6 ... r0 :"};
}

CommandPage dataratePage(const DataratePageKind& kind)
{
    const HexSubField digits{Controls::txtParamR, {kind.page, kind.r}, 2};
    CommandPage page;
    // The rate entry never changes cs; where the chip has it, a note beside
    // the bits says so.
    if (kind.prescaler)
        page.note = {{"Note :", true}, {"The bit \"cs\" has to be set /", false}, {"reset manually !", false}};
    page.rows = {
        {{staticText(kind.rCaption), fieldItem(digits.control, 2, KeyFilter::Hex), staticText("h")}},
        {{staticText("Bitrate :"), fieldItem(Controls::txtBitrate, 8, KeyFilter::Decimal), staticText("kbps")}},
    };
    const std::string formula = bitRateFormula(kind.prescaler.has_value());
    page.fieldMeanings[kind.r.lsb] = "bit rate parameter R, " + std::to_string(kind.range.low) + " to "
        + std::to_string(kind.range.high) + "\n" + formula;
    if (kind.prescaler)
        page.fieldMeanings[kind.prescaler->lsb] = "prescaler: set, it divides the bit rate by "
            + std::to_string(prescalerDivisor(true)) + "\n" + formula;
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [digits](Editor& e) { showHexSubField(e, digits); };
    b.afterWordChange = [kind](Editor& e) { refreshBitRate(e, kind); };
    b.commits[digits.control] = [digits](Editor& e, CommitCause) { commitHexSubField(e, digits); };
    b.commits[Controls::txtBitrate] = [kind](Editor& e, CommitCause) { commitBitRate(e, kind); };
    b.extendedComments = [](const Editor& e) {
        return std::vector<std::string>{"Set datarate to " + e.controls().text(Controls::txtBitrate) + " kbps"};
    };
    return page;
}
