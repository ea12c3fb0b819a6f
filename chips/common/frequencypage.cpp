#include "frequencypage.h"
#include "pagecontrols.h"
#include "commandkinds.h"

#include "arithmetic.h"
#include "editor.h"
#include "hexnumber.h"
#include "pagepieces.h"

#include <string>
#include <vector>

namespace {

constexpr BitField kF = CommandKinds::frequencyF.field();

std::optional<BandConstants> selectedBand(const Editor& editor, const FrequencyPageKind& kind)
{
    return kind.bands.at(fieldValue(editor, kind.configurationPage, kind.band));
}

// Leaving the centre frequency or f11...f0 commits only while a band is
// selected: with "reserved" there is no frequency to take.
bool skipsLeaving(const Editor& editor, const FrequencyPageKind& kind, CommitCause cause)
{
    return cause == CommitCause::Leave && !selectedBand(editor, kind);
}

void storeF(Editor& editor, const FrequencyPageKind& kind, std::int64_t f)
{
    storeField(editor, kind.page, kF, static_cast<unsigned>(f));
    editor.rewritePage(kind.page);
}

void commitCentreFrequency(Editor& editor, const FrequencyPageKind& kind, CommitCause cause)
{
    if (skipsLeaving(editor, kind, cause))
        return;
    std::int64_t f = 0;
    if (const auto band = selectedBand(editor, kind)) {
        const double megahertz = Arithmetic::leadingNumber(editor.controls().text(Controls::txtCenterFrequency));
        f = clampWithMessage(editor, kFrequencyParameterRange, frequencyParameter(*band, megahertz));
    }
    storeF(editor, kind, f);
}

void commitFrequencyDigits(Editor& editor, const FrequencyPageKind& kind, CommitCause cause)
{
    if (skipsLeaving(editor, kind, cause))
        return;
    const std::int64_t typed = hexToNumber(editor.controls().text(Controls::txtParamF), kSigned16Range);
    storeF(editor, kind, clampWithMessage(editor, kFrequencyParameterRange, static_cast<double>(typed)));
}

// What F sets: the centre frequency of the band that the Configuration word
// selects, with each band's constants as the page converts them.
std::string frequencyMeaning(const FrequencyPageKind& kind)
{
    std::string text = "frequency parameter F, " + std::to_string(kFrequencyParameterRange.low) + " to "
        + std::to_string(kFrequencyParameterRange.high) + " from the frequency entries\n" + centreFrequencyFormula()
        + ",\nC1 and C2 by the band b of the Configuration word:";
    for (std::size_t b = 0; b < kind.bands.size(); ++b)
        text += "\nb = " + std::to_string(b) + ": " + (kind.bands[b] ? bandFormula(*kind.bands[b]) : "reserved, no frequency");
    return text;
}

} // namespace

void refreshCentreFrequency(Editor& editor, const FrequencyPageKind& kind)
{
    const auto band = selectedBand(editor, kind);
    editor.controls().setReadOnly(Controls::txtCenterFrequency, !band);
    editor.controls().setText(Controls::txtCenterFrequency,
        band ? centreFrequencyText(*band, fieldValue(editor, kind.page, kF)) : "N/A");
}

std::array<std::optional<BandConstants>, 4> fourBands()
{
    return {BandConstants{1, 31}, BandConstants{1, 43}, BandConstants{2, 43}, BandConstants{3, 30}};
}

CommandPage frequencyPage(const FrequencyPageKind& kind)
{
    CommandPage page;
    RowItem centre = fieldItem(Controls::txtCenterFrequency, 8, KeyFilter::Decimal);
    centre.readOnlyHint = "Choose the band on the Configuration page first";
    page.rows = {
        {{staticText("Selected band :"), labelItem(Controls::lblFrequencyBand)}},
        {{staticText("Center frequency :"), std::move(centre), staticText("MHz")}},
        {{staticText("f11 ... f0 :"), fieldItem(Controls::txtParamF, 3, KeyFilter::Hex), staticText("h")}},
    };
    page.fieldMeanings[kF.lsb] = frequencyMeaning(kind);
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [kind](Editor& e) {
        e.controls().setText(Controls::txtParamF, formatHex(fieldValue(e, kind.page, kF), 3));
    };
    b.afterWordChange = [kind](Editor& e) { refreshCentreFrequency(e, kind); };
    b.commits[Controls::txtCenterFrequency] = [kind](Editor& e, CommitCause cause) { commitCentreFrequency(e, kind, cause); };
    b.commits[Controls::txtParamF] = [kind](Editor& e, CommitCause cause) { commitFrequencyDigits(e, kind, cause); };
    b.extendedComments = [](const Editor& e) {
        return std::vector<std::string>{"Set center frequency to " + e.controls().text(Controls::txtCenterFrequency) + " MHz"};
    };
    return page;
}
