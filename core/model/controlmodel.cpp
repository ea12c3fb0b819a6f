#include "controlmodel.h"

#include <algorithm>
#include <stdexcept>

Control& ControlModel::add(Control control)
{
    const std::string name = control.name;
    if (has(name))
        throw std::logic_error("control declared twice: " + name);
    order_.push_back(name);
    return controls_[name] = std::move(control);
}

const Control& ControlModel::at(const std::string& name) const
{
    const auto it = controls_.find(name);
    if (it == controls_.end())
        throw std::out_of_range("no control named " + name);
    return it->second;
}

const Control* ControlModel::find(const std::string& name) const
{
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : &it->second;
}

Control& ControlModel::mut(const std::string& name)
{
    return const_cast<Control&>(at(name));
}

void ControlModel::touch(const std::string& name)
{
    if (std::find(changed_.begin(), changed_.end(), name) == changed_.end())
        changed_.push_back(name);
}

void ControlModel::setText(const std::string& name, const std::string& text)
{
    Control& c = mut(name);
    c.edited = false;
    // Writing the text it already holds leaves a field's selection as it is.
    if (c.text == text)
        return;
    c.allSelected = false;
    c.text = text;
    ++c.replacements;
    touch(name);
    if (c.kind == ControlKind::Label && captionListener_)
        captionListener_(name);
}

void ControlModel::appendText(const std::string& name, const std::string& more)
{
    if (more.empty())
        return;
    Control& c = mut(name);
    c.allSelected = false;
    c.text += more;
    touch(name);
}

void ControlModel::takeUserText(const std::string& name, const std::string& text)
{
    Control& c = mut(name);
    c.text = text;
    c.edited = true;
}

void ControlModel::setUserText(const std::string& name, const std::string& text)
{
    setText(name, text);
    mut(name).edited = true;
}

void ControlModel::setReadOnly(const std::string& name, bool readOnly)
{
    Control& c = mut(name);
    if (c.readOnly != readOnly) {
        c.readOnly = readOnly;
        touch(name);
    }
}

void ControlModel::setItems(const std::string& name, std::vector<std::string> items)
{
    Control& c = mut(name);
    c.items = std::move(items);
    ++c.itemChanges;
    touch(name);
}

void ControlModel::setSelected(const std::string& name, int index)
{
    Control& c = mut(name);
    if (c.selected != index) {
        c.selected = index;
        touch(name);
    }
}

void ControlModel::setState(const std::string& name, int state)
{
    Control& c = mut(name);
    if (c.state != state) {
        c.state = state;
        touch(name);
    }
}

void ControlModel::setBit(const std::string& name, int bit, int state)
{
    Control& c = mut(name);
    auto& slot = c.bitStates.at(static_cast<std::size_t>(bit));
    if (slot != state) {
        slot = state;
        touch(name);
    }
}

void ControlModel::setBits(const std::string& name, unsigned word)
{
    Control& c = mut(name);
    bool changed = false;
    for (std::size_t bit = 0; bit < c.bitStates.size(); ++bit) {
        const int state = static_cast<int>((word >> bit) & 1u);
        changed = changed || c.bitStates[bit] != state;
        c.bitStates[bit] = state;
    }
    if (changed)
        touch(name);
}

void ControlModel::setAllSelected(const std::string& name, bool selected)
{
    mut(name).allSelected = selected;
}

std::string ControlModel::selectedItem(const std::string& name) const
{
    const Control& c = at(name);
    if (c.selected < 0 || c.selected >= static_cast<int>(c.items.size()))
        return {};
    return c.items[static_cast<std::size_t>(c.selected)];
}

std::vector<std::string> ControlModel::takeChanged()
{
    std::vector<std::string> changed;
    changed.swap(changed_);
    return changed;
}
