#include "pagepieces.h"

#include "editor.h"
#include "hexnumber.h"

#include <algorithm>
#include <utility>

RowItem staticText(std::string text)
{
    RowItem item;
    item.text = std::move(text);
    return item;
}

RowItem listItem(std::string name, KeyFilter filter)
{
    RowItem item;
    item.name = std::move(name);
    item.kind = ControlKind::ComboBox;
    item.filter = filter;
    return item;
}

RowItem fieldItem(std::string name, int maxLength, KeyFilter filter)
{
    RowItem item;
    item.name = std::move(name);
    item.kind = ControlKind::Field;
    item.maxLength = maxLength;
    item.filter = filter;
    return item;
}

RowItem labelItem(std::string name)
{
    RowItem item;
    item.name = std::move(name);
    item.kind = ControlKind::Label;
    return item;
}

void addWriter(PageBehaviour& behaviour, PageAction write)
{
    behaviour.writeDerived = [first = std::move(behaviour.writeDerived), then = std::move(write)](Editor& e) {
        if (first)
            first(e);
        then(e);
    };
}

unsigned fieldValue(const Editor& editor, int page, BitField field)
{
    return getField(editor.word(page), field);
}

void storeField(Editor& editor, int page, BitField field, unsigned value)
{
    editor.setWord(page, setField(editor.word(page), field, value));
}

unsigned fieldValue(const Editor& editor, PageField field)
{
    return fieldValue(editor, field.page, field.field);
}

void storeField(Editor& editor, PageField field, unsigned value)
{
    storeField(editor, field.page, field.field, value);
}

void showListField(Editor& editor, const ListField& list)
{
    editor.selectItem(list.control, static_cast<int>(fieldValue(editor, list.field)));
}

void chooseListField(Editor& editor, const ListField& list)
{
    const int index = editor.controls().selected(list.control);
    if (index < 0)
        return;
    storeField(editor, list.field, static_cast<unsigned>(index));
    editor.rewritePage(list.field.page);
}

void addListRow(CommandPage& page, std::string caption, const ListField& list)
{
    page.rows.push_back({{staticText(std::move(caption)), listItem(list.control)}});
    addWriter(page.behaviour, [list](Editor& e) { showListField(e, list); });
    page.behaviour.choices[list.control] = [list](Editor& e) { chooseListField(e, list); };
}

void showCodedListField(Editor& editor, const CodedListField& list)
{
    const unsigned value = fieldValue(editor, list.field);
    const auto found = std::find(list.codes.begin(), list.codes.end(), value);
    editor.selectItem(list.control, found == list.codes.end() ? -1 : static_cast<int>(found - list.codes.begin()));
}

void chooseCodedListField(Editor& editor, const CodedListField& list)
{
    const int index = editor.controls().selected(list.control);
    if (index < 0 || static_cast<std::size_t>(index) >= list.codes.size())
        return;
    storeField(editor, list.field, list.codes[static_cast<std::size_t>(index)]);
    editor.rewritePage(list.field.page);
}

void showHexSubField(Editor& editor, const HexSubField& sub)
{
    editor.controls().setText(sub.control, formatHex(fieldValue(editor, sub.field), sub.digits));
}

unsigned hexSubFieldText(const Editor& editor, const char* control)
{
    // Every value of a one- or two-digit field fits a byte.
    return static_cast<unsigned>(hexToNumber(editor.controls().text(control), kByteRange));
}

void commitHexSubField(Editor& editor, const HexSubField& sub)
{
    const unsigned largest = (1u << sub.field.field.width) - 1u;
    storeField(editor, sub.field, std::min(hexSubFieldText(editor, sub.control), largest));
    editor.rewritePage(sub.field.page);
}

std::string bitComment(const Editor& editor, int page, int bit)
{
    const Control& boxes = editor.controls().at(editor.profile().table.at(static_cast<std::size_t>(page)).bitBoxes);
    const auto slot = static_cast<std::size_t>(bit);
    return boxes.bitCaptions.at(slot) + " = " + (boxes.bitStates.at(slot) != 0 ? "1" : "0");
}

std::vector<std::string> bitComments(const Editor& editor, int page, int highest, int lowest)
{
    std::vector<std::string> lines;
    for (int bit = highest; bit >= lowest; --bit)
        lines.push_back(bitComment(editor, page, bit));
    return lines;
}

CommandPage hexSubFieldPage(const char* caption, const HexSubField& sub, KeyFilter filter)
{
    CommandPage page;
    page.rows = {{{staticText(caption), fieldItem(sub.control, sub.digits, filter), staticText("h")}}};
    page.behaviour.writeDerived = [sub](Editor& e) { showHexSubField(e, sub); };
    page.behaviour.commits[sub.control] = [sub](Editor& e, CommitCause) { commitHexSubField(e, sub); };
    return page;
}

CommandPage switchesPage(int index, int highest, int lowest)
{
    CommandPage page;
    page.behaviour.extendedComments = [index, highest, lowest](const Editor& e) {
        return bitComments(e, index, highest, lowest);
    };
    return page;
}

std::string deviationText(unsigned m, unsigned stepKilohertz)
{
    return std::to_string((m + 1) * stepKilohertz) + " kHz";
}

std::string deviationFormula(unsigned stepKilohertz)
{
    return "FSK deviation = " + std::to_string(stepKilohertz) + " kHz x (m + 1)";
}
