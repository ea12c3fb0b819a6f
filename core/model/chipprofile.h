#pragma once

#include "commanddecl.h"
#include "commanddef.h"
#include "controlmodel.h"

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <map>
#include <span>
#include <string>
#include <vector>

class Editor;

// How a commit was triggered: Enter always commits; some fields commit on
// leaving only in some states (a centre frequency while no band is chosen).
enum class CommitCause { Enter, Leave };

// One item of a derived row on a page: a static text when `name` is empty,
// otherwise a control that the model keeps by that name.
struct RowItem {
    std::string name;
    ControlKind kind = ControlKind::Label;
    std::string text;           // static text, or the control's first text
    int maxLength = 0;
    KeyFilter filter = KeyFilter::None;
    // For a field that takes no input in some states: what the user does to
    // give it a value (the window shows it on hovering).
    std::string readOnlyHint;
};

struct RowDecl {
    std::vector<RowItem> items;
};

// A line of static text on a page (the note beside a bit column, the lines of
// an info page).
struct TextLine {
    std::string text;
    bool bold = false;
};

using PageAction = std::function<void(Editor&)>;
using CommitHandler = std::function<void(Editor&, CommitCause)>;

// What a chip adds to the generic editing cycle of one command page.
struct PageBehaviour {
    // Writes the derived controls from the word; runs after the fixed bits are
    // forced and the hex field written.
    PageAction writeDerived;
    // Rewrites of other pages that follow any change of this word.
    PageAction afterWordChange;
    // Commit handlers of derived fields and click handlers of derived lists.
    std::map<std::string, CommitHandler> commits;
    std::map<std::string, PageAction> choices;
    // The extended comment lines of the listing.
    std::function<std::vector<std::string>(const Editor&)> extendedComments;
};

struct CommandPage {
    std::map<int, std::string> bitNames; // captions of the parameter bits
    std::vector<FieldDecl> fields;       // the command's bit fields, as declared
    bool hexUnit = true;                 // the "h" right of the hex field
    std::vector<TextLine> note;          // beside the bit column
    std::vector<RowDecl> rows;           // derived controls, top to bottom
    PageBehaviour behaviour;
    // What the page turns a field into, by the field's lowest bit: its first
    // line names what the field sets, the lines after it give the formula of
    // the page's conversion. The page kind writes it from the constants its
    // conversion takes, so that the text and the conversion cannot part.
    std::map<int, std::string> fieldMeanings;
};

// What a field of a command page sets: the page's own meaning of it where it
// gives one, otherwise the meaning that the field's caption names ("" for a
// caption without one).
std::string fieldMeaning(const CommandPage& page, const FieldDecl& field);

struct InfoPage {
    std::string caption;
    std::vector<TextLine> lines;
};

struct Rgb {
    int red, green, blue;
};

struct Version {
    int major, minor, revision;
};

// A word that the module takes as a command of its own with nothing to set:
// one whose prefix is that of a command page (FE00, the software reset,
// among the wake-up timer words), a read (the status read 0000, the FIFO read
// B000) or a data write (B8xx writes its low byte to the transmit register).
// Decoders name it instead of loading it into a page; imports leave it out.
struct SpecialWord {
    CommandWord word;
    std::string caption;       // "Software Reset"
    CommandWord mask = 0xFFFF; // the bits that make the command; the others are its data

    // The caption, with the data of a word that carries some ("TX Register Write 2D").
    std::string nameOf(CommandWord value) const;
};

// Everything chip-specific that the editor core is parameterised with.
struct ChipProfile {
    std::string title;        // "Tarnwick"
    Version version{1, 0, 0};
    std::string credits;      // follows the version in the window title, after " - "
    Rgb background{0, 0, 0};
    std::string headerPrefix; // "RFM12B - "
    std::string porAllQuestion;
    CommandTable table;
    std::vector<CommandPage> pages; // one per row of the table
    std::vector<InfoPage> infoPages;
    // The steps of refreshAll; empty (as for every chip so far) rewrites the
    // pages in page order, each as after a change of its word.
    std::vector<PageAction> refreshOrder;
    std::vector<int> settingsOrder;
    // Fills the chip's drop-down lists at start.
    PageAction fillLists;
    std::vector<SpecialWord> specialWords;

    std::string windowTitle() const;
    std::string versionText() const; // "1.0.0"
    int pageCount() const { return static_cast<int>(table.size() + infoPages.size()); }
    std::string pageCaption(int page) const;
    bool isCommand(int page) const { return page >= 0 && page < static_cast<int>(table.size()); }
    // The special word that `value` is, or null.
    const SpecialWord* specialWord(std::int64_t value) const;
};

// A refresh order written as a list of steps: a page index stands for the
// page's rewrite from its word followed by its bit boxes; an action is a step
// of its own (a value that other pages read, computed between two pages).
struct RefreshStep {
    RefreshStep(int pageIndex) : page(pageIndex) {}
    template <typename Step, typename = std::enable_if_t<std::is_invocable_v<Step&, Editor&>>>
    RefreshStep(Step step) : action(std::move(step)) {}
    int page = -1;
    PageAction action;
};
std::vector<PageAction> refreshOrder(std::initializer_list<RefreshStep> steps);

// The command pages of a page order, one for each of its commands and in its
// order: a page too many or too few does not compile.
template <std::size_t N, typename... Pages>
std::vector<CommandPage> pagesInOrder(const PageOrder<N>&, Pages&&... pages)
{
    static_assert(sizeof...(Pages) == N, "a chip gives one command page for each command of its page order");
    std::vector<CommandPage> all;
    all.reserve(N);
    (all.push_back(std::forward<Pages>(pages)), ...);
    return all;
}

// Gives the page of each command its fields and the captions of the bits
// they cover.
void setFieldNames(std::vector<CommandPage>& pages, std::span<const CommandDecl* const> order);

// The table order of the commands, the settings order of most chips.
std::vector<int> tableOrder(const CommandTable& table);

// The bit captions of a page, bit 0 first: a fixed bit reads "0" or "1".
std::array<std::string, 16> bitCaptions(const CommandDef& def, const CommandPage& page);
