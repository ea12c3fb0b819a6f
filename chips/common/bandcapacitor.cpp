#include "bandcapacitor.h"
#include "pagecontrols.h"

#include "editor.h"
#include "listitems.h"
#include "pagepieces.h"

namespace {

constexpr const char* kBandList = Controls::cboBandSelect;
constexpr const char* kBandDigit = Controls::txtBandSelect;
constexpr const char* kCapacitorList = Controls::cboCapSelect;
constexpr const char* kCapacitorDigit = Controls::txtCapSelect;

ListField bandList(const BandCapacitorFields& f) { return {kBandList, {f.page, f.band}}; }
ListField capacitorList(const BandCapacitorFields& f) { return {kCapacitorList, {f.page, f.capacitor}}; }
HexSubField bandDigit(const BandCapacitorFields& f) { return {kBandDigit, {f.page, f.band}, 1}; }
HexSubField capacitorDigit(const BandCapacitorFields& f) { return {kCapacitorDigit, {f.page, f.capacitor}, 1}; }

} // namespace

std::vector<RowDecl> bandCapacitorRows()
{
    return {
        {{staticText("b1 ... b0 :"), listItem(kBandList, KeyFilter::SwallowAll), staticText("="),
          fieldItem(kBandDigit, 1, KeyFilter::DigitTo3), staticText("h")}},
        {{staticText("x3 ... x0 :"), listItem(kCapacitorList, KeyFilter::SwallowAll), staticText("="),
          fieldItem(kCapacitorDigit, 1, KeyFilter::Hex), staticText("h")}},
    };
}

void fillBandCapacitorLists(Editor& editor, const std::vector<std::string>& bandNames)
{
    editor.controls().setItems(kBandList, bandNames);
    editor.controls().setItems(kCapacitorList, crystalCapacitorItems());
}

void writeBandCapacitor(Editor& editor, const BandCapacitorFields& fields)
{
    showListField(editor, bandList(fields));
    showHexSubField(editor, bandDigit(fields));
    showListField(editor, capacitorList(fields));
    showHexSubField(editor, capacitorDigit(fields));
    editor.controls().setText(Controls::lblFrequencyBand, editor.controls().selectedItem(kBandList));
}

void addBandCapacitorHandlers(PageBehaviour& b, const BandCapacitorFields& fields)
{
    b.choices[kBandList] = [fields](Editor& e) { chooseListField(e, bandList(fields)); };
    b.choices[kCapacitorList] = [fields](Editor& e) { chooseListField(e, capacitorList(fields)); };
    // A band digit above 3 (only a paste can bring one) is taken as 3.
    b.commits[kBandDigit] = [fields](Editor& e, CommitCause) { commitHexSubField(e, bandDigit(fields)); };
    b.commits[kCapacitorDigit] = [fields](Editor& e, CommitCause) { commitHexSubField(e, capacitorDigit(fields)); };
}

std::vector<std::string> bandCapacitorComments(const Editor& editor)
{
    return {
        "Select " + editor.controls().selectedItem(kBandList) + " band",
        "Select " + editor.controls().selectedItem(kCapacitorList) + " crystal load capacitor",
    };
}

CommandPage bandConfigurationPage(const FrequencyPageKind& frequency, BitField capacitor,
    const std::optional<AfcPageKind>& afc)
{
    const BandCapacitorFields fields{frequency.configurationPage, frequency.band, capacitor};
    CommandPage page;
    page.rows = bandCapacitorRows();
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [fields, afc](Editor& e) {
        writeBandCapacitor(e, fields);
        if (afc)
            showAfcBand(e, *afc);
    };
    // Whatever control changed the band, the centre frequency follows it.
    b.afterWordChange = [frequency](Editor& e) { refreshCentreFrequency(e, frequency); };
    addBandCapacitorHandlers(b, fields);
    return page;
}
