#pragma once

#include "keyfilter.h"

#include <array>
#include <functional>
#include <unordered_map>
#include <string>
#include <vector>

// The kinds of control that the window shows. The model keeps the state of
// every control by name; the window binding mirrors it into real widgets.
enum class ControlKind {
    Field,    // single-line text entry
    ComboBox, // drop-down list without free text
    CheckBox, // unticked 0, ticked 1, greyed 2 (greyed counts as ticked)
    BitBoxes, // the sixteen boxes of a command page; element i is bit i
    Label,    // computed caption
    Button,
    ListBox,  // the page list
    Tabs,     // the page tabs
    Listing,  // the multi-line, read-only output listing
};

struct Control {
    std::string name;
    ControlKind kind = ControlKind::Label;
    int page = -1;              // the tab it sits on, -1 for the window frame
    std::string text;           // field text, or the caption of a label, button or box
    int maxLength = 0;          // 0: no limit
    KeyFilter filter = KeyFilter::None;
    bool readOnly = false;
    std::string readOnlyHint;   // how a read-only field gets a value
    bool allSelected = false;   // a field's whole text is selected (typing replaces it)
    // The user changed the field's text (typed, deleted or pasted, even back
    // to the same text) since the program last wrote it or it was committed.
    bool edited = false;
    std::vector<std::string> items;
    int selected = -1;
    int state = 0;              // check box state
    std::array<std::string, 16> bitCaptions{};
    std::array<int, 16> bitStates{};
    // Counts the times the whole text was replaced; appending leaves it, so a
    // window that shows a start of the text needs to add only the rest.
    unsigned long replacements = 0;
    // Counts the times the items were set: a window need compare them only
    // when this has moved since it last showed them.
    unsigned long itemChanges = 0;
};

// The named controls of one window, with a record of which changed since the
// window last mirrored them.
class ControlModel {
public:
    Control& add(Control control);

    bool has(const std::string& name) const { return controls_.count(name) != 0; }
    const Control& at(const std::string& name) const;
    const Control* find(const std::string& name) const;

    // Writes from the program: each marks the control as changed.
    void setText(const std::string& name, const std::string& text);
    // Adds to the end of the text in place: a listing grows by what is new.
    void appendText(const std::string& name, const std::string& more);
    void setReadOnly(const std::string& name, bool readOnly);
    void setItems(const std::string& name, std::vector<std::string> items);
    void setSelected(const std::string& name, int index);
    void setState(const std::string& name, int state);
    void setBit(const std::string& name, int bit, int state);
    // All sixteen boxes of a row at once, bit i ticked where `word` has it.
    void setBits(const std::string& name, unsigned word);
    void setAllSelected(const std::string& name, bool selected);

    // What the user typed into a real widget, taken over without marking the
    // control as changed (the widget shows it already).
    void takeUserText(const std::string& name, const std::string& text);
    // The model's own stand-in for the user's editing: the text changes and
    // counts as edited by the user.
    void setUserText(const std::string& name, const std::string& text);
    // A commit has taken the field's text over: it is no longer an edit.
    void clearEdited(const std::string& name) { mut(name).edited = false; }

    const std::string& text(const std::string& name) const { return at(name).text; }
    int selected(const std::string& name) const { return at(name).selected; }
    int state(const std::string& name) const { return at(name).state; }
    std::string selectedItem(const std::string& name) const;

    // Runs when a label's caption changes (a label that others follow).
    void onCaptionChanged(std::function<void(const std::string&)> listener) { captionListener_ = std::move(listener); }

    std::vector<std::string> takeChanged();
    const std::vector<std::string>& order() const { return order_; }

private:
    Control& mut(const std::string& name);
    void touch(const std::string& name);

    // Looked up by name on every write of every action: hashed, not ordered
    // (the order of declaration is kept apart).
    std::unordered_map<std::string, Control> controls_;
    std::vector<std::string> order_;
    std::vector<std::string> changed_;
    std::function<void(const std::string&)> captionListener_;
};
