#include "modelsession.h"
#include "windowcontrols.h"

#include "textencoding.h"

std::vector<int> keyCodes(const std::string& text)
{
    std::vector<int> codes;
    forEachUtf8Character(text, Utf8Check::Shape, [&codes](const Utf8Character& character) {
        const auto code = static_cast<int>(character.point);
        codes.push_back(code == '\n' ? '\r' : code);
    });
    return codes;
}

ModelSession::ModelSession(const ChipProfile& profile, std::string folder, Dialogs& dialogs)
    : prompter_(dialogs), editor_(profile, prompter_, clipboard_, folder)
{
}

void ModelSession::start()
{
    editor_.startUp();
    started_ = true;
}

const Control& ModelSession::control(const std::string& name) const
{
    std::string boxes;
    int bit = 0;
    const Control* c = editor_.controls().find(splitBitBox(name, boxes, bit) ? boxes : name);
    if (c == nullptr)
        throw StepError("no control named " + name);
    return *c;
}

void ModelSession::focusOn(const std::string& name)
{
    showSheetOf(name);
    editor_.moveFocus(name);
}

void ModelSession::showSheetOf(const std::string& name)
{
    control(name);
    if (editor_.hasSheets() && editor_.sheetOf(name) != editor_.shownSheet())
        editor_.showSheet(editor_.sheetOf(name));
}

void ModelSession::sheet(int index)
{
    if (!editor_.hasSheets())
        throw StepError("the window stands whole, on no sheets");
    if (index < 0 || index > 1)
        throw StepError("no sheet " + std::to_string(index));
    editor_.showSheet(index);
}

void ModelSession::tab(int index)
{
    if (index < 0 || index >= editor_.profile().pageCount())
        throw StepError("no tab " + std::to_string(index));
    if (editor_.hasSheets() && editor_.shownSheet() != 0)
        editor_.showSheet(0);
    // A click on a tab takes no focus; the editor moves a focus that the
    // switch hides.
    editor_.tabChanged(index);
}

void ModelSession::jump(int index)
{
    if (index < 0 || index >= editor_.profile().pageCount())
        throw StepError("no entry " + std::to_string(index) + " in lstTabs");
    focusOn(Controls::lstTabs);
    editor_.listClicked(index);
}

void ModelSession::type(const std::string& name, const std::string& text, bool selectAll)
{
    if (control(name).kind != ControlKind::Field)
        throw StepError(name + " is not a text field");
    focusOn(name);
    // Either all the text is selected, or the cursor goes to its end, which
    // ends a selection that an earlier step left.
    editor_.controls().setAllSelected(name, selectAll);
    press(text);
}

void ModelSession::press(const std::string& text)
{
    for (int code : keyCodes(text))
        editor_.typeKey(code);
}

void ModelSession::paste(const std::string& name, const std::string& text)
{
    if (control(name).kind != ControlKind::Field)
        throw StepError(name + " is not a text field");
    showSheetOf(name);
    editor_.pasteText(name, text);
}

void ModelSession::enter(const std::string& name)
{
    focusOn(name);
    editor_.typeKey('\r');
}

void ModelSession::leave(const std::string& name)
{
    focusOn(name);
    focusOn(Controls::txtOutput);
}

void ModelSession::click(const std::string& name)
{
    const Control& c = control(name);
    focusOn(name);
    std::string boxes;
    int bit = 0;
    if (splitBitBox(name, boxes, bit))
        editor_.clickBit(boxes, bit);
    else if (c.kind == ControlKind::Button)
        editor_.clickButton(name);
    else if (c.kind == ControlKind::CheckBox)
        editor_.clickCheck(name);
}

void ModelSession::choose(const std::string& name, int index)
{
    const Control& c = control(name);
    if (c.kind != ControlKind::ComboBox)
        throw StepError(name + " is not a drop-down list");
    if (index < 0 || index >= static_cast<int>(c.items.size()))
        throw StepError(name + " has no item " + std::to_string(index));
    focusOn(name);
    editor_.choose(name, index);
}

void ModelSession::shortcut(const std::string& key)
{
    editor_.shortcut(shortcutOf(key).action);
}

void ModelSession::close()
{
    editor_.close();
}

std::string ModelSession::value(const std::string& name)
{
    const Control& c = control(name);
    std::string boxes;
    int bit = 0;
    if (splitBitBox(name, boxes, bit))
        return std::to_string(c.bitStates[static_cast<std::size_t>(bit)]);
    switch (c.kind) {
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::Tabs:
        return editor_.controls().selectedItem(name);
    case ControlKind::CheckBox:
        return std::to_string(c.state);
    default:
        return c.text;
    }
}

std::string ModelSession::caption(const std::string& name)
{
    const Control& c = control(name);
    std::string boxes;
    int bit = 0;
    if (splitBitBox(name, boxes, bit))
        return c.bitCaptions[static_cast<std::size_t>(bit)];
    return c.text;
}

bool ModelSession::readOnly(const std::string& name)
{
    const Control& c = control(name);
    return c.readOnly || c.kind == ControlKind::Listing;
}

int ModelSession::word(int index)
{
    if (index < 0 || index >= static_cast<int>(editor_.profile().table.size()))
        throw StepError("no command " + std::to_string(index));
    return editor_.word(index);
}

int ModelSession::currentTab()
{
    return editor_.currentPage();
}

int ModelSession::selectedPage()
{
    return editor_.controls().selected(Controls::lstTabs);
}

std::string ModelSession::listing()
{
    return editor_.controls().text(Controls::txtOutput);
}

std::string ModelSession::clipboard()
{
    return clipboard_.text;
}
