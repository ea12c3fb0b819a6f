// The Configuration page (band, crystal load capacitor, clock output and FSK
// deviation) and the Power Management page (eight switches, no derived
// controls).

#include "rfm02pages.h"
#include "pagecontrols.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "listitems.h"
#include "pagepieces.h"
#include "timerpages.h"

#include <optional>
#include <string>
#include <vector>

namespace Rfm02 {

namespace {

constexpr BitField kClockDivider = Commands::configuration.field("d").field();
constexpr BitField kCapacitor = Commands::configuration.field("x").field();
constexpr BitField kDeviation = Commands::configuration.field("m").field();
constexpr int kFskSignBit = 3;
// Each step of m widens the FSK deviation by 30 kHz.
constexpr unsigned kDeviationStep = 30;

const ListField kClockOutput{Controls::cboClockOutput, pageOf(Commands::configuration), kClockDivider};

// The FSK deviation follows m alone.
void writeDeviation(Editor& editor)
{
    const unsigned m = fieldValue(editor, pageOf(Commands::configuration), kDeviation);
    editor.controls().setText(Controls::lbldfsk, std::to_string((m + 1) * kDeviationStep) + " kHz");
}

std::vector<std::string> configurationComments(const Editor& editor)
{
    std::vector<std::string> lines = bandCapacitorComments(editor);
    lines.push_back(editor.controls().selectedItem(kClockOutput.control) + " clock output");
    lines.push_back("df(fsk) = " + editor.controls().text(Controls::lbldfsk));
    lines.push_back(bitComment(editor, pageOf(Commands::configuration), kFskSignBit));
    return lines;
}

} // namespace

void fillConfigurationLists(Editor& editor)
{
    fillBandCapacitorLists(editor, fourBandNames());
    fillClockOutputList(editor);
}

CommandPage configurationPage()
{
    // The RFM02 has no AFC page to follow the band.
    CommandPage page = bandConfigurationPage(frequencyKind(), kCapacitor, std::nullopt);
    addListRow(page, "Clock Output :", kClockOutput);
    page.rows.push_back({{staticText("df (fsk) :"), labelItem(Controls::lbldfsk)}});
    addWriter(page.behaviour, writeDeviation);
    page.behaviour.extendedComments = configurationComments;
    return page;
}

CommandPage powerManagementPage()
{
    return switchesPage(pageOf(Commands::powerManagement), 7, 0);
}

} // namespace Rfm02
