#pragma once

#include "chipprofile.h"
#include "commandword.h"

#include <string>
#include <vector>

class Editor;

// Items of a page's derived rows.
RowItem staticText(std::string text);
RowItem listItem(std::string name, KeyFilter filter = KeyFilter::None);
RowItem fieldItem(std::string name, int maxLength, KeyFilter filter);
RowItem labelItem(std::string name);

// Adds a writer of derived controls that runs after the page's own.
void addWriter(PageBehaviour& behaviour, PageAction write);

// One bit field of a page's word.
unsigned fieldValue(const Editor& editor, int page, BitField field);
void storeField(Editor& editor, int page, BitField field, unsigned value);
unsigned fieldValue(const Editor& editor, PageField field);
void storeField(Editor& editor, PageField field, unsigned value);

// A drop-down list that shows one bit field: item i stands for the value i.
struct ListField {
    const char* control;
    PageField field;
};
void showListField(Editor& editor, const ListField& list);
// The user's choice: the field takes the selected index.
void chooseListField(Editor& editor, const ListField& list);
// Adds a row of `caption` and the list below a page's other rows: the page
// writes the list after its other derived controls and takes its choices.
void addListRow(CommandPage& page, std::string caption, const ListField& list);

// A drop-down list whose items stand for coded values of a bit field, in an
// order of their own: item i stands for codes[i]. A value that no item stands
// for selects no item.
struct CodedListField {
    const char* control;
    PageField field;
    std::vector<unsigned> codes;
};
void showCodedListField(Editor& editor, const CodedListField& list);
// The user's choice: the field takes the code of the selected item.
void chooseCodedListField(Editor& editor, const CodedListField& list);

// A short hex field that shows one bit field with `digits` digits. A typed or
// pasted value beyond the field's width is clamped to its largest value
// without a message.
struct HexSubField {
    const char* control;
    PageField field;
    int digits;
};
void showHexSubField(Editor& editor, const HexSubField& sub);
void commitHexSubField(Editor& editor, const HexSubField& sub);
// The value the field's text reads as (empty reads as 0).
unsigned hexSubFieldText(const Editor& editor, const char* control);

// A page whose one derived control is a short hex field: the caption, the
// field and "h" in one row.
CommandPage hexSubFieldPage(const char* caption, const HexSubField& sub, KeyFilter filter);

// Comment line forms of the listing: a bit box's caption and state
// ("el : Enable TX register = 1").
std::string bitComment(const Editor& editor, int page, int bit);
// One such line for every bit from `highest` down to `lowest`.
std::vector<std::string> bitComments(const Editor& editor, int page, int highest, int lowest);

// The FSK deviation that a deviation field m gives, each step of m adding
// `stepKilohertz`: "30 kHz" for m = 0 and a step of 30; and the same as a
// formula for the user: "FSK deviation = 30 kHz x (m + 1)".
std::string deviationText(unsigned m, unsigned stepKilohertz);
std::string deviationFormula(unsigned stepKilohertz);

// A page of switches without derived controls (Power Management): its comment
// lines are the states of its bits from `highest` down to `lowest`.
CommandPage switchesPage(int page, int highest, int lowest);
