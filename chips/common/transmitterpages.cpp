#include "transmitterpages.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "listitems.h"
#include "pagecontrols.h"
#include "timerpages.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The FSK deviation follows m alone.
void writeDeviation(Editor& editor, const TransmitterConfigurationKind& kind)
{
    const unsigned m = fieldValue(editor, kind.deviation);
    editor.controls().setText(Controls::lbldfsk, deviationText(m, kind.deviationStep));
}

void showList(Editor& editor, const ListField& list) { showListField(editor, list); }
void showList(Editor& editor, const CodedListField& list) { showCodedListField(editor, list); }
void chooseList(Editor& editor, const ListField& list) { chooseListField(editor, list); }
void chooseList(Editor& editor, const CodedListField& list) { chooseCodedListField(editor, list); }

// A page of one list: its row, its writer and choice, and the comment line
// that names the selected item after `comment`.
template <typename List>
CommandPage oneListPage(const char* caption, const List& list, const char* comment)
{
    CommandPage page;
    page.rows = {{{staticText(caption), listItem(list.control)}}};
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [list](Editor& e) { showList(e, list); };
    b.choices[list.control] = [list](Editor& e) { chooseList(e, list); };
    b.extendedComments = [control = list.control, comment](const Editor& e) {
        return std::vector<std::string>{comment + e.controls().selectedItem(control)};
    };
    return page;
}

} // namespace

CommandPage transmitterConfigurationPage(const TransmitterConfigurationKind& kind)
{
    // No AFC page follows the band of a transmitter.
    CommandPage page = bandConfigurationPage(kind.frequency, kind.capacitor.field, std::nullopt);
    addListRow(page, "Clock Output :", kind.clockOutput);
    page.rows.push_back({{staticText("df (fsk) :"), labelItem(Controls::lbldfsk)}});
    page.fieldMeanings[kind.deviation.field.lsb] = deviationFormula(kind.deviationStep);
    addWriter(page.behaviour, [kind](Editor& e) { writeDeviation(e, kind); });
    page.behaviour.extendedComments = [kind](const Editor& e) {
        std::vector<std::string> lines = bandCapacitorComments(e);
        lines.push_back(e.controls().selectedItem(kind.clockOutput.control) + " clock output");
        lines.push_back("df(fsk) = " + e.controls().text(Controls::lbldfsk));
        lines.push_back(bitComment(e, kind.frequency.configurationPage, kind.fskSignBit));
        return lines;
    };
    return page;
}

void fillTransmitterConfigurationLists(Editor& editor, const TransmitterConfigurationKind& kind)
{
    fillBandCapacitorLists(editor, kind.bandNames);
    editor.controls().setItems(kind.clockOutput.control, clockOutputItems());
}

CommandPage outputPowerPage(const ListField& power)
{
    return oneListPage("Output Power :", power, "Set output power to ");
}

void fillOutputPowerList(Editor& editor, const ListField& power)
{
    editor.controls().setItems(power.control, outputPowerItems());
}

CommandPage lowBatterySyncPage(int index, const RegisterRange& thresholdRange, const ThresholdScale& scale,
    int calibrationBit, int synchronizationBit)
{
    CommandPage page = thresholdVoltagePage(index, thresholdRange, scale);
    page.behaviour.extendedComments = [index, calibrationBit, synchronizationBit,
                                          voltage = page.behaviour.extendedComments](const Editor& e) {
        std::vector<std::string> lines = voltage(e);
        lines.push_back(bitComment(e, index, calibrationBit));
        lines.push_back(bitComment(e, index, synchronizationBit));
        return lines;
    };
    return page;
}

CommandPage sleepCountPage(const HexSubField& count)
{
    CommandPage page = hexSubFieldPage("s7 ... s0 :", count, KeyFilter::Hex);
    page.fieldMeanings[count.field.field.lsb] = "sleep count: the module sleeps after s periods of the clock output";
    page.behaviour.extendedComments = [control = count.control](const Editor& e) {
        const std::string digits = e.controls().text(control);
        return std::vector<std::string>{"Sleep after " + digits + "h (" + std::to_string(hexSubFieldText(e, control)) +
            "dec) periods of the clock output"};
    };
    return page;
}

CommandPage pllCurrentPage(const CodedListField& current)
{
    return oneListPage("PLL current :", current, "Set PLL current to ");
}

void fillPllCurrentList(Editor& editor, const CodedListField& current)
{
    editor.controls().setItems(current.control, {"25%", "33%", "50%", "100%"});
}
