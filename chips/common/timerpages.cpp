#include "timerpages.h"
#include "pagecontrols.h"
#include "commandkinds.h"

#include "arithmetic.h"
#include "editor.h"
#include "listitems.h"
#include "lowbattery.h"
#include "pagepieces.h"
#include "wakeuptimer.h"

#include <string>
#include <vector>

namespace {

constexpr BitField kExponent = CommandKinds::wakeUpExponent.field();
constexpr BitField kMantissa = CommandKinds::wakeUpMantissa.field();
constexpr BitField kOnTime = CommandKinds::dutyOnTime.field();
constexpr BitField kThreshold{0, 5};
constexpr BitField kClockDivider{5, 3};

constexpr const char* kExponentField = Controls::txtWakeUpR;
constexpr const char* kMantissaField = Controls::txtWakeUpM;
constexpr const char* kOnTimeField = Controls::txtDutyCycleD;

CommandPage hexFieldsPage(std::vector<RowDecl> rows, const std::vector<HexSubField>& fields)
{
    CommandPage page;
    page.rows = std::move(rows);
    for (const HexSubField& sub : fields)
        page.behaviour.commits[sub.control] = [sub](Editor& e, CommitCause) { commitHexSubField(e, sub); };
    return page;
}

} // namespace

CommandPage wakeUpTimerPage(int index, const WakeUpTimerKind& kind)
{
    const HexSubField exponent{kExponentField, {index, kExponent}, 2};
    const HexSubField mantissa{kMantissaField, {index, kMantissa}, 2};
    CommandPage page = hexFieldsPage(
        {
            {{staticText("r4 ... r0 :"), fieldItem(exponent.control, 2, KeyFilter::Hex), staticText("h")}},
            {{staticText("m7 ... m0 :"), fieldItem(mantissa.control, 2, KeyFilter::Hex), staticText("h")}},
            {{staticText("T(wake-up)  :"), labelItem(Controls::lblWakeUpT)}},
        },
        {exponent, mantissa});
    const std::string period = wakeUpPeriodFormula(kind.scale);
    page.fieldMeanings[kExponent.lsb] = "exponent R of the wake-up period, 0 to " + std::to_string(kind.highestExponent)
        + "\n" + period;
    page.fieldMeanings[kMantissa.lsb] = "mantissa M of the wake-up period\n" + period
        + (kind.hasDutyCycle ? "\nand of the low duty-cycle: " + dutyCycleFormula() : "");
    // The period is computed from the two fields as they were just written.
    page.behaviour.writeDerived = [exponent, mantissa, kind](Editor& e) {
        showHexSubField(e, exponent);
        showHexSubField(e, mantissa);
        e.controls().setText(Controls::lblWakeUpT,
            wakeUpPeriodText(kind.scale, hexSubFieldText(e, exponent.control), hexSubFieldText(e, mantissa.control)));
        if (kind.hasDutyCycle)
            refreshDutyCycle(e);
    };
    page.behaviour.extendedComments = [index, kind](const Editor& e) {
        std::vector<std::string> lines{"T wakeup = " + e.controls().text(Controls::lblWakeUpT)};
        const unsigned r = fieldValue(e, index, kExponent);
        if (r > kind.highestExponent) {
            lines.push_back("R = " + std::to_string(r) + " gives no wake-up period on this module (R = 0 to "
                + std::to_string(kind.highestExponent) + ")");
            if (const SpecialWord* special = e.profile().specialWord(e.word(index)))
                lines.push_back(formatWord(special->word) + " is the " + special->caption + " command");
        }
        return lines;
    };
    return page;
}

// The Wake-Up Timer page writes the duty-cycle from an on-time field that may
// not be up to date yet; the Low Duty-Cycle page writes it again.
void refreshDutyCycle(Editor& editor)
{
    editor.controls().setText(Controls::lblDutyCycle,
        dutyCycleText(hexSubFieldText(editor, kOnTimeField), hexSubFieldText(editor, kMantissaField)));
}

CommandPage lowDutyCyclePage(int index)
{
    const HexSubField onTime{kOnTimeField, {index, kOnTime}, 2};
    CommandPage page = hexFieldsPage(
        {
            {{staticText("d6 ... d0 :"), fieldItem(onTime.control, 2, KeyFilter::Hex), staticText("h")}},
            {{staticText("Duty-Cycle :"), labelItem(Controls::lblDutyCycle)}},
        },
        {onTime});
    page.fieldMeanings[kOnTime.lsb] =
        "on-time D of the low duty-cycle mode\n" + dutyCycleFormula() + ", M from the Wake-Up Timer word";
    page.behaviour.writeDerived = [onTime](Editor& e) {
        showHexSubField(e, onTime);
        refreshDutyCycle(e);
    };
    page.behaviour.extendedComments = [index](const Editor& e) {
        return std::vector<std::string>{bitComment(e, index, 0), "Duty-cycle = " + e.controls().text(Controls::lblDutyCycle)};
    };
    return page;
}

RowDecl thresholdVoltageRow()
{
    return {{staticText("Low Batt Voltage :"), fieldItem(Controls::txtLowBattV, 8, KeyFilter::Decimal), staticText("V")}};
}

void writeThresholdVoltage(Editor& editor, int page, const ThresholdScale& scale)
{
    editor.controls().setText(Controls::txtLowBattV, thresholdVoltageText(scale, fieldValue(editor, page, kThreshold)));
}

void commitThresholdVoltage(Editor& editor, int page, const RegisterRange& range, const ThresholdScale& scale)
{
    const double volts = Arithmetic::leadingNumber(editor.controls().text(Controls::txtLowBattV));
    const std::int64_t step = clampWithMessage(editor, range, thresholdStep(scale, volts));
    storeField(editor, page, kThreshold, static_cast<unsigned>(step));
    editor.rewritePage(page);
}

void fillClockOutputList(Editor& editor)
{
    editor.controls().setItems(Controls::cboClockOutput, clockOutputItems());
}

CommandPage thresholdVoltagePage(int index, const RegisterRange& thresholdRange, const ThresholdScale& scale)
{
    CommandPage page;
    page.rows = {thresholdVoltageRow()};
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [index, scale](Editor& e) { writeThresholdVoltage(e, index, scale); };
    b.commits[Controls::txtLowBattV] = [index, thresholdRange, scale](Editor& e, CommitCause) {
        commitThresholdVoltage(e, index, thresholdRange, scale);
    };
    b.extendedComments = [](const Editor& e) {
        return std::vector<std::string>{"Vlb = " + e.controls().text(Controls::txtLowBattV) + " V"};
    };
    return page;
}

CommandPage lowBatteryClockPage(int index, const RegisterRange& thresholdRange, const ThresholdScale& scale)
{
    const ListField clockOutput{Controls::cboClockOutput, {index, kClockDivider}};
    CommandPage page = thresholdVoltagePage(index, thresholdRange, scale);
    page.rows.push_back({{staticText("Clock Output :"), listItem(clockOutput.control)}});
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [index, clockOutput, scale](Editor& e) {
        showListField(e, clockOutput);
        writeThresholdVoltage(e, index, scale);
    };
    b.choices[clockOutput.control] = [clockOutput](Editor& e) { chooseListField(e, clockOutput); };
    b.extendedComments = [clockOutput, voltage = b.extendedComments](const Editor& e) {
        std::vector<std::string> lines = voltage(e);
        lines.push_back("Clock output = " + e.controls().selectedItem(clockOutput.control));
        return lines;
    };
    return page;
}
