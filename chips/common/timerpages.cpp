#include "timerpages.h"

#include "arithmetic.h"
#include "editor.h"
#include "listitems.h"
#include "lowbattery.h"
#include "pagepieces.h"
#include "wakeuptimer.h"

#include <string>
#include <vector>

namespace {

constexpr BitField kExponent{8, 5};
constexpr BitField kMantissa{0, 8};
constexpr BitField kOnTime{1, 7};
constexpr BitField kThreshold{0, 5};
constexpr BitField kClockDivider{5, 3};

constexpr const char* kExponentField = "txtWakeUpR";
constexpr const char* kMantissaField = "txtWakeUpM";
constexpr const char* kOnTimeField = "txtDutyCycleD";

CommandPage hexFieldsPage(std::vector<RowDecl> rows, const std::vector<HexSubField>& fields)
{
    CommandPage page;
    page.rows = std::move(rows);
    for (const HexSubField& sub : fields)
        page.behaviour.commits[sub.control] = [sub](Editor& e, CommitCause) { commitHexSubField(e, sub); };
    return page;
}

} // namespace

CommandPage wakeUpTimerPage(int index, bool hasDutyCycle)
{
    const HexSubField exponent{kExponentField, index, kExponent, 2};
    const HexSubField mantissa{kMantissaField, index, kMantissa, 2};
    CommandPage page = hexFieldsPage(
        {
            {{staticText("r4 ... r0 :"), fieldItem(exponent.control, 2, KeyFilter::Hex), staticText("h")}},
            {{staticText("m7 ... m0 :"), fieldItem(mantissa.control, 2, KeyFilter::Hex), staticText("h")}},
            {{staticText("T(wake-up)  :"), labelItem("lblWakeUpT")}},
        },
        {exponent, mantissa});
    // The period is computed from the two fields as they were just written.
    page.behaviour.writeDerived = [exponent, mantissa, hasDutyCycle](Editor& e) {
        showHexSubField(e, exponent);
        showHexSubField(e, mantissa);
        e.controls().setText("lblWakeUpT",
            wakeUpPeriodText(hexSubFieldText(e, exponent.control), hexSubFieldText(e, mantissa.control)));
        if (hasDutyCycle)
            refreshDutyCycle(e);
    };
    page.behaviour.extendedComments = [](const Editor& e) {
        return std::vector<std::string>{"T wakeup = " + e.controls().text("lblWakeUpT")};
    };
    return page;
}

// The Wake-Up Timer page writes the duty-cycle from an on-time field that may
// not be up to date yet; the Low Duty-Cycle page writes it again.
void refreshDutyCycle(Editor& editor)
{
    editor.controls().setText("lblDutyCycle",
        dutyCycleText(hexSubFieldText(editor, kOnTimeField), hexSubFieldText(editor, kMantissaField)));
}

CommandPage lowDutyCyclePage(int index)
{
    const HexSubField onTime{kOnTimeField, index, kOnTime, 2};
    CommandPage page = hexFieldsPage(
        {
            {{staticText("d6 ... d0 :"), fieldItem(onTime.control, 2, KeyFilter::Hex), staticText("h")}},
            {{staticText("Duty-Cycle :"), labelItem("lblDutyCycle")}},
        },
        {onTime});
    page.behaviour.writeDerived = [onTime](Editor& e) {
        showHexSubField(e, onTime);
        refreshDutyCycle(e);
    };
    page.behaviour.extendedComments = [index](const Editor& e) {
        return std::vector<std::string>{bitComment(e, index, 0), "Duty-cycle = " + e.controls().text("lblDutyCycle")};
    };
    return page;
}

RowDecl thresholdVoltageRow()
{
    return {{staticText("Low Batt Voltage :"), fieldItem("txtLowBattV", 8, KeyFilter::Decimal), staticText("V")}};
}

void writeThresholdVoltage(Editor& editor, int page)
{
    editor.controls().setText("txtLowBattV", thresholdVoltageText(fieldValue(editor, page, kThreshold)));
}

void commitThresholdVoltage(Editor& editor, int page, const RegisterRange& range)
{
    const double volts = Arithmetic::leadingNumber(editor.controls().text("txtLowBattV"));
    const std::int64_t step = clampWithMessage(editor, range, thresholdStep(volts));
    storeField(editor, page, kThreshold, static_cast<unsigned>(step));
    editor.rewritePage(page);
}

void fillClockOutputList(Editor& editor)
{
    editor.controls().setItems("cboClockOutput", clockOutputItems());
}

CommandPage thresholdVoltagePage(int index, const RegisterRange& thresholdRange)
{
    CommandPage page;
    page.rows = {thresholdVoltageRow()};
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [index](Editor& e) { writeThresholdVoltage(e, index); };
    b.commits["txtLowBattV"] = [index, thresholdRange](Editor& e, CommitCause) {
        commitThresholdVoltage(e, index, thresholdRange);
    };
    b.extendedComments = [](const Editor& e) {
        return std::vector<std::string>{"Vlb = " + e.controls().text("txtLowBattV") + " V"};
    };
    return page;
}

CommandPage lowBatteryClockPage(int index, const RegisterRange& thresholdRange)
{
    const ListField clockOutput{"cboClockOutput", index, kClockDivider};
    CommandPage page = thresholdVoltagePage(index, thresholdRange);
    page.rows.push_back({{staticText("Clock Output :"), listItem(clockOutput.control)}});
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [index, clockOutput](Editor& e) {
        showListField(e, clockOutput);
        writeThresholdVoltage(e, index);
    };
    b.choices[clockOutput.control] = [clockOutput](Editor& e) { chooseListField(e, clockOutput); };
    b.extendedComments = [clockOutput, voltage = b.extendedComments](const Editor& e) {
        std::vector<std::string> lines = voltage(e);
        lines.push_back("Clock output = " + e.controls().selectedItem(clockOutput.control));
        return lines;
    };
    return page;
}
