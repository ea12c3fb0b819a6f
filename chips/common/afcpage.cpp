#include "afcpage.h"
#include "pagecontrols.h"
#include "commandkinds.h"

#include "afcdeviation.h"
#include "arithmetic.h"
#include "editor.h"
#include "pagepieces.h"

namespace {

constexpr BitField kRangeLimit = CommandKinds::afcRangeLimit.field();
constexpr BitField kAutoMode = CommandKinds::afcAutoMode.field();

ListField rangeLimitList(const AfcPageKind& kind) { return {Controls::cboAFC_RL, {kind.page, kRangeLimit}}; }
ListField autoModeList(const AfcPageKind& kind) { return {Controls::cboAFCAuto, {kind.page, kAutoMode}}; }

void refreshResolution(Editor& editor, const AfcPageKind& kind)
{
    const unsigned band = fieldValue(editor, kind.configurationPage, kind.band);
    editor.controls().setText(Controls::lblAFCfres, kind.resolutions.at(band));
    const double fres = Arithmetic::leadingNumber(editor.controls().text(Controls::lblAFCfres));
    const bool noDeviation = kind.band0HasNoDeviation && band == 0;
    editor.controls().setText(Controls::lblAFCDeviation,
        noDeviation ? "N/A" : afcDeviationText(fres, fieldValue(editor, kind.page, kRangeLimit), kind.unit));
}

std::vector<std::string> afcComments(const Editor& editor, const AfcPageKind& kind)
{
    const ControlModel& c = editor.controls();
    return {
        "AFC automatic mode = " + c.selectedItem(Controls::cboAFCAuto),
        bitComment(editor, kind.page, 3),
        bitComment(editor, kind.page, 2),
        bitComment(editor, kind.page, 1),
        bitComment(editor, kind.page, 0),
        "Range limit = " + c.selectedItem(Controls::cboAFC_RL),
        "Max. Deviation = " + c.text(Controls::lblAFCDeviation),
    };
}

} // namespace

void showAfcBand(Editor& editor, const AfcPageKind& kind)
{
    editor.controls().setText(Controls::lblAFCband, editor.controls().selectedItem(Controls::cboBandSelect));
    refreshResolution(editor, kind);
}

void fillAfcLists(Editor& editor, const AfcPageKind& kind)
{
    editor.controls().setItems(Controls::cboAFCAuto, kind.autoModes);
    editor.controls().setItems(Controls::cboAFC_RL, {"No restriction", "+15fres to -16fres", "+7fres to -8fres", "+3fres to -4fres"});
}

AfcPageKind offsetModeAfcKind(int page, int configurationPage, BitField band)
{
    return {page, configurationPage, band, {"2.5", "2.5", "5.0", "7.5"}, false, "kHz",
        {"Off", "Run once", "Offset VDI=h", "Offset always"}};
}

CommandPage afcPage(const AfcPageKind& kind)
{
    CommandPage page;
    page.rows = {
        {{staticText("Range limit :"), listItem(Controls::cboAFC_RL)}},
        {{staticText("Selected band :"), labelItem(Controls::lblAFCband)}},
        {{staticText("fres :"), labelItem(Controls::lblAFCfres), staticText("kHz")}},
        {{staticText("Max. Deviation :"), labelItem(Controls::lblAFCDeviation)}},
        {{staticText("Auto Mode :"), listItem(Controls::cboAFCAuto)}},
    };
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [kind](Editor& e) {
        showListField(e, rangeLimitList(kind));
        showListField(e, autoModeList(kind));
        refreshResolution(e, kind);
    };
    b.choices[Controls::cboAFC_RL] = [kind](Editor& e) { chooseListField(e, rangeLimitList(kind)); };
    b.choices[Controls::cboAFCAuto] = [kind](Editor& e) { chooseListField(e, autoModeList(kind)); };
    b.extendedComments = [kind](const Editor& e) { return afcComments(e, kind); };
    return page;
}
