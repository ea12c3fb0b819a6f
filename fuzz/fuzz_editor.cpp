// Editor action sequences on every chip's pages, driven as the scenario
// runner's model session drives them. The first byte picks the chip; the rest
// decodes into actions: typing into a field, pasting, Enter, leaving, clicking
// a bit box, a box or a button, choosing a list item, switching the page,
// recognizing a word. The settings folder is empty, so nothing reads or
// writes a file whatever the questions are answered. After every action:
// each word has its fixed bits, its bit boxes show it, its hex field shows it
// unless the user is still editing that field, no field holds a line break,
// and the lists, boxes and page selectors hold states their widgets can show.

#include "fuzzinput.h"
#include "modelsession.h"
#include "programs.h"
#include "textencoding.h"

#include <iterator>
#include <vector>

namespace {

struct Names {
    std::vector<std::string> fields;
    std::vector<std::string> lists;
    std::vector<std::string> boxes;
    std::vector<std::string> bitBoxes;
    std::vector<std::string> buttons;
};

Names namesOf(const ControlModel& controls)
{
    Names names;
    for (const std::string& name : controls.order()) {
        switch (controls.at(name).kind) {
        case ControlKind::Field: names.fields.push_back(name); break;
        case ControlKind::ComboBox: names.lists.push_back(name); break;
        case ControlKind::CheckBox: names.boxes.push_back(name); break;
        case ControlKind::BitBoxes: names.bitBoxes.push_back(name); break;
        case ControlKind::Button: names.buttons.push_back(name); break;
        default: break;
        }
    }
    return names;
}

const std::string& pick(FuzzInput& in, const std::vector<std::string>& names)
{
    FUZZ_CHECK(!names.empty(), "a chip without controls of a kind that every page list has");
    return names[in.below(names.size())];
}

// Keys that matter to the fields' filters, and a few that no filter expects.
std::string makeKeys(FuzzInput& in)
{
    static const char32_t alphabet[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D',
                                        'E', 'F', 'a', 'f', 'g', 'x', 'Z', '.', ',', '-', '+', ' ', ';', '\b',
                                        '\r', '\t', 0x1B, 0xE9, 0x20AC, 0x1F600, 0x7F, 0x01};
    std::string text;
    for (std::size_t n = in.below(9); n > 0; --n)
        appendUtf8(text, alphabet[in.below(std::size(alphabet))]);
    return text;
}

class Run {
public:
    Run(const ChipProfile& profile, FuzzInput& in)
        : profile_(profile), in_(in), session_(profile, std::string(), dialogs_)
    {
    }

    void go()
    {
        session_.start();
        names_ = namesOf(session_.editor().controls());
        check("start-up");
        for (int steps = 0; steps < 200 && !in_.empty() && session_.isOpen(); ++steps) {
            const std::string what = act();
            dialogs_.answers.clear();
            dialogs_.messages.clear();
            dialogs_.questions.clear();
            dialogs_.problems.clear();
            if (session_.isOpen())
                check(what);
        }
    }

private:
    const Editor& editor() const { return session_.editor(); }

    // The keys of a step go where the focus is when they come: the commit of
    // the field left for the named one can switch the page away from it, and
    // the focus then moves to the new page (as it does in the window).
    void edited(const std::string& keys)
    {
        const Control* focused = editor().controls().find(editor().focus());
        dirty_ = focused != nullptr && focused->kind == ControlKind::Field ? editor().focus() : std::string();
        // Enter as the last key commits what was typed.
        if (!keys.empty() && keys.back() == '\r')
            dirty_.clear();
    }

    std::string act()
    {
        // Questions (the resets, the close) get the answer that the input says.
        const unsigned answer = in_.byte() % 3;
        dialogs_.answers.push_back(answer == 0 ? Dialogs::Answer::Yes : answer == 1 ? Dialogs::Answer::No : Dialogs::Answer::Cancel);
        switch (in_.below(12)) {
        case 0:
        case 1: {
            const std::string& field = pick(in_, names_.fields);
            const std::string keys = makeKeys(in_);
            const bool selectAll = in_.byte() & 1;
            session_.type(field, keys, selectAll);
            edited(keys);
            return (selectAll ? "type " : "keys ") + field + " " + visible(keys);
        }
        case 2: {
            const std::string& field = pick(in_, names_.fields);
            const std::string text = in_.bytes(10);
            session_.paste(field, text);
            edited("");
            return "paste " + field + " " + visible(text);
        }
        case 3: {
            const std::string& field = pick(in_, names_.fields);
            session_.enter(field);
            if (dirty_ == field)
                dirty_.clear();
            return "enter " + field;
        }
        case 4: {
            const std::string& field = pick(in_, names_.fields);
            session_.leave(field);
            return "leave " + field;
        }
        case 5: {
            const std::string box = pick(in_, names_.bitBoxes) + "(" + std::to_string(in_.below(16)) + ")";
            session_.click(box);
            return "click " + box;
        }
        case 6: {
            const std::string& box = pick(in_, names_.boxes);
            session_.click(box);
            return "click " + box;
        }
        case 7: {
            const std::string& button = pick(in_, names_.buttons);
            session_.click(button);
            return "click " + button;
        }
        case 8: {
            const std::string& list = pick(in_, names_.lists);
            const auto& items = editor().controls().at(list).items;
            if (items.empty())
                return "nothing";
            const std::size_t item = in_.below(items.size());
            session_.choose(list, static_cast<int>(item));
            return "choose " + list + " " + std::to_string(item);
        }
        case 9: {
            const std::size_t page = in_.below(static_cast<std::size_t>(profile_.pageCount()));
            const bool byList = in_.byte() & 1;
            if (byList)
                session_.jump(static_cast<int>(page));
            else
                session_.tab(static_cast<int>(page));
            return (byList ? "jump " : "tab ") + std::to_string(page);
        }
        case 10: {
            // Recognize a word: a command's pattern with some bits changed, or any text.
            std::string word;
            if (in_.byte() & 1) {
                const CommandDef& def = profile_.table[in_.below(profile_.table.size())];
                const auto bits = static_cast<CommandWord>(in_.byte() | (in_.byte() << 8));
                word = formatWord(static_cast<CommandWord>((def.recognitionPattern & def.recognitionMask) |
                                                           (bits & ~def.recognitionMask)));
            } else {
                word = makeKeys(in_);
            }
            session_.type("txtAutoSelect", word + "\r", true);
            edited(word + "\r");
            return "recognize " + visible(word);
        }
        default: {
            // Keys into whatever has the focus: a space on a box or button.
            const std::string keys = in_.byte() & 1 ? std::string(" ") : makeKeys(in_);
            const std::string focus = editor().focus();
            session_.press(keys);
            if (const Control* c = editor().controls().find(focus); c != nullptr && c->kind == ControlKind::Field)
                edited(keys);
            return "press " + visible(keys) + " into " + focus;
        }
        }
    }

    void check(const std::string& what)
    {
        // Editing stops at a commit: the focus moving away from the field.
        if (!dirty_.empty() && editor().focus() != dirty_)
            dirty_.clear();
        const ControlModel& controls = editor().controls();
        const std::string after = "after " + what + " (chip " + profile_.title + ")";
        for (const CommandDef& def : profile_.table) {
            const CommandWord word = editor().word(def.index);
            const std::string detail = after + ": " + def.caption + " word " + formatWord(word);
            FUZZ_CHECK((word & def.fixedMask) == def.fixedValue, detail);
            const auto& bits = controls.at(def.bitBoxes).bitStates;
            for (int bit = 0; bit < 16; ++bit)
                FUZZ_CHECK(bits[static_cast<std::size_t>(bit)] == ((word >> bit) & 1),
                           detail + " bit box " + std::to_string(bit));
            if (def.hexField != dirty_)
                FUZZ_CHECK(controls.text(def.hexField) == formatWord(word),
                           detail + " field " + visible(controls.text(def.hexField)));
        }
        for (const std::string& name : names_.fields) {
            const Control& c = controls.at(name);
            const std::string detail = after + ": " + name + " " + visible(c.text);
            FUZZ_CHECK(c.text.find_first_of("\r\n") == std::string::npos, detail);
        }
        for (const std::string& name : names_.lists) {
            const Control& c = controls.at(name);
            FUZZ_CHECK(c.selected >= -1 && c.selected < static_cast<int>(c.items.size()),
                       after + ": " + name + " selects " + std::to_string(c.selected));
        }
        for (const std::string& name : names_.boxes) {
            const int state = controls.state(name);
            FUZZ_CHECK(state >= 0 && state <= 2, after + ": " + name + " state " + std::to_string(state));
        }
        const int page = editor().currentPage();
        FUZZ_CHECK(page >= 0 && page < profile_.pageCount(), after + ": page " + std::to_string(page));
        FUZZ_CHECK(controls.selected("lstTabs") == page,
                   after + ": the page list selects " + std::to_string(controls.selected("lstTabs")) +
                       " on page " + std::to_string(page));
    }

    const ChipProfile& profile_;
    FuzzInput& in_;
    Dialogs dialogs_;
    ModelSession session_;
    Names names_;
    std::string dirty_; // the field typed into and not yet committed
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const auto& table = programs();
    auto program = table.begin();
    std::advance(program, static_cast<long>(in.below(table.size())));
    Run(program->second(), in).go();
    return 0;
}
