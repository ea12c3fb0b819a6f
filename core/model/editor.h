#pragma once

#include "chipprofile.h"
#include "commandword.h"
#include "controlmodel.h"
#include "firmwareexport.h"
#include "platform.h"
#include "settingsfolder.h"
#include "settingsmerge.h"
#include "shortcuts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConfigFile;

// The main window's logic without any toolkit: the live command words, the
// state of every control, the editing cycle and the actions of the buttons.
// The window binding forwards the user's events here and mirrors the control
// states back into its widgets; the scenario runner drives it directly.
class Editor {
public:
    // `settingsFolder` holds "~global.cfg"; with an empty folder the program
    // neither reads nor writes settings.
    Editor(const ChipProfile& profile, Prompter& prompter, Clipboard& clipboard, const std::string& settingsFolder = {});
    // The settings file and what it starts from (see SettingsPlace).
    Editor(const ChipProfile& profile, Prompter& prompter, Clipboard& clipboard, SettingsPlace settings);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    const ChipProfile& profile() const { return profile_; }
    ControlModel& controls() { return controls_; }
    const ControlModel& controls() const { return controls_; }

    // --- What chips use -------------------------------------------------
    CommandWord word(int index) const { return commandWords_.at(static_cast<std::size_t>(index)); }
    void setWord(int index, std::int64_t value);
    bool updatingControls() const { return updatingControls_; }
    // Selects a list item or sets a box from code, with updatingControls set.
    void selectItem(const std::string& name, int index);
    void setCheck(const std::string& name, int state);
    // Tells the user that a physical value was clamped.
    void rangeMessage(const std::string& line1, const std::string& line2);

    // The editing cycle.
    void commitHexField(int index);
    void rebuildFromBits(int index);
    void refreshPage(int index);
    void writeBits(int index);
    void refreshAll();
    // After a change of one word: its page, its bit boxes, and the pages that
    // show values derived from it.
    void rewritePage(int index);

    // --- Start-up and end -----------------------------------------------
    // Fills the page selectors, the lists and the options, sets the POR
    // defaults and writes every page (the window shows the splash before).
    void startUp();
    // Closing: first the commit that leaving the focused field would do (what
    // the user sees is what is saved), then the close question. The window
    // closes on Yes or No, unless the settings could not be saved: then the
    // user has been told why, the old file is intact and the window stays
    // open. A dismissed question (Escape) keeps the window open with nothing
    // written. Gives whether it closes.
    bool close();
    bool closed() const { return closed_; }

    // The settings file: the words in the profile's settings order, then the
    // comment prefix and the four options. A save that put the file in place
    // but could not sync its folder says so, and counts as done.
    void loadSettings();
    // The keys that a load reads and a save writes.
    const std::vector<std::string>& settingsKeys() const { return settingsKeys_; }
    // A save writes the keys that this session changed since it loaded the
    // file and keeps the file's values of the others, which another program
    // may have saved meanwhile. A key changed both here and in the file is a
    // conflict: the window asks which to keep (a dismissed question writes
    // nothing and gives false); a session without a person keeps the file's
    // value, or writes its own with KeepMine.
    enum class Conflicts { Ask, KeepFile, KeepMine };
    void setConflicts(Conflicts conflicts) { conflicts_ = conflicts; }
    bool saveSettings();
    // The conflicts of the last save in which the file kept its value, as
    // sentences that name the command and both values.
    const std::vector<std::string>& keptByFile() const { return keptByFile_; }

    // The settings file as it is now, against what this session loaded: the
    // captions of the commands and options that another program changed in
    // it since ("" for none, or when the file cannot be read).
    std::vector<std::string> changedOutside();
    // Takes the file's values for every key that another program changed and
    // this session did not; a key changed on both sides keeps this session's
    // value (a save then asks). Every page is written again.
    void loadOutsideChanges();
    // Whether the settings file holds other values than this session loaded
    // or last took over, which changedOutside() has not reported yet.
    // Remembers the file's values as reported.
    bool outsideChangeIsNew();
    // The words and options of a settings file's text, as a start would
    // load them from the file, and every page written again.
    void loadSettingsText(std::string bytes);
    const std::string& settingsFile() const { return settings_.file; }

    // --- The user's actions ---------------------------------------------
    const std::string& focus() const { return focus_; }
    // The window reports where the focus went (no commit).
    void focusEntered(const std::string& name);
    // The window reports that a page without a Tab stop of its own (an
    // information page) took the focus itself, as a page switch gives it.
    void pageFocusEntered(int page);
    // A field lost the focus because the user moved on: commit it.
    void fieldLeft(const std::string& name);
    // The model's own focus move: commits the field that loses the focus.
    void moveFocus(const std::string& name);
    // Enter in a field.
    void enterPressed(const std::string& name);
    // A key typed into the focused control, through its key filter (the
    // model's stand-in for a real widget's editing).
    void typeKey(int code);
    // A paste over the whole text of a field: no key filter, max length applies.
    void pasteText(const std::string& name, const std::string& text);

    void clickBit(const std::string& boxes, int bit); // the box has toggled
    void clickCheck(const std::string& name);          // the box has toggled
    void choose(const std::string& name, int index);   // a list item chosen by the user
    void clickButton(const std::string& name);
    void tabChanged(int index);  // the current tab of SSTab1 changed
    void listClicked(int index); // an entry of lstTabs was clicked
    // A keyboard shortcut: first the commit that leaving the focused field
    // would do, then the button's action or the page turn, with the focus
    // where it was (a turn that hides it moves it as the tab bar does). The
    // recognizer's shortcut moves the focus into its field, all selected, and
    // the page values' one to the page's first value (see firstValue).
    void shortcut(Shortcut action);
    // Puts the whole setup on the clipboard written for firmware source, the
    // text the terminal's export writes: the typed value of the focused
    // field first goes in, as for any button.
    void copySetup(FirmwareExport::Format format);

    int currentPage() const { return controls_.selected("SSTab1"); }

    // --- The compact arrangement ----------------------------------------
    // Where the screen is too small for the whole window, the window stands
    // on two sheets: "Pages" (0: the pages, the page list, the buttons and
    // the recognizer) and "Listing" (1: the listing column). One is shown.
    void setSheets(bool on);
    bool hasSheets() const { return sheets_; }
    int shownSheet() const { return sheet_; }
    // The sheet a control (or a bit box, "chkPLL(7)") stands on.
    int sheetOf(const std::string& name) const;
    // The user shows a sheet: a switch that hides the focus moves it to the
    // new sheet's first Tab stop, committing the field it leaves, as a page
    // switch does. On the Pages sheet that stop is the page frame's tab bar,
    // which is no control: the focus is then "".
    void showSheet(int sheet);

    // --- Listing and recognizer -----------------------------------------
    void appendComment(const std::string& text);
    void generate();
    // The listing entry of a special word, written as Generate ! writes a
    // command's: its caption as the header, then the word.
    void generateSpecial(const SpecialWord& special, CommandWord word);
    void recognizeWord();
    // The command that a word is, by the recognizer's rules, or -1.
    int commandOf(std::int64_t value) const;
    // Firmware source dropped onto the window: after a question that names
    // how many words of which commands it loads, the last word of each
    // command that the source writes replaces that command's word. Special
    // words set nothing and are passed over.
    void loadSource(std::string_view source);

    // A box's state counts as on when ticked or greyed.
    bool isOn(const std::string& name) const { return controls_.state(name) != 0; }

private:
    void appendEntry(const std::string& caption, const std::vector<std::string>& extended, const std::string& word);
    void declareWindowControls();
    void declarePage(int index);
    void porAll();
    void porSingle();
    void appendListing(const std::string& text);
    bool isField(const std::string& name) const;
    void commit(const std::string& name, CommitCause cause);
    // Commits the focused field as leaving it would, before an action that
    // does not move the focus (a shortcut, the close box) uses the words.
    void finishFocusedCommit();
    void searchList(const std::string& name, int code);
    // The command page a focusable control sits on, or -1 (the window frame).
    int pageOf(const std::string& name) const;
    void setFocus(const std::string& name);
    // The page of a switch by the tab bar, the page list or the recognizer.
    // A switch that hides the focused control commits it and moves the focus
    // to the new page's first Tab stop, so that the same Tab count always
    // reaches the same field, however the page was switched.
    void switchPage(int index);
    // The first Tab stop of a page: its highest bit box that can change, or
    // "" on a page without one.
    std::string firstStop(int page) const;
    // The first control of a command page below its word (a field, a list or
    // a box), its word's field on a page without one, "" on an information page.
    std::string firstValue(int page) const;
    // Moves the focus to a control by a key, as a shortcut does: a field's
    // text is all selected, so that typing replaces it.
    void focusByKey(const std::string& name);
    // The next (+1) or previous (-1) page, round from the last to the first.
    void turnPage(int step);

    const ChipProfile& profile_;
    Prompter& prompter_;
    Clipboard& clipboard_;
    ControlModel controls_;
    std::vector<CommandWord> commandWords_;
    // What settingsKeys() gives, made once: every load and save works on them.
    std::vector<std::string> settingsKeys_;
    bool updatingControls_ = false;
    bool committing_ = false;
    std::string focus_;
    // The page that holds the focus itself, having no control to give it to.
    int focusedPage_ = -1;
    bool sheets_ = false;
    int sheet_ = 0;
    std::map<std::string, std::function<void(CommitCause)>> commits_;
    std::map<std::string, std::function<void()>> choices_;
    std::map<std::string, int> bitBoxPage_;
    void loadSettingsFrom(const std::string& file);
    void applySettings(const ConfigFile& file);
    // One key of settingsKeys(): what a save would write now, and what a
    // load does with a value read.
    std::string settingValue(std::size_t key) const;
    void applySetting(std::size_t key, const std::string& value);
    // The command page or check box that a key stands for, by its caption.
    std::string settingCaption(std::size_t key) const;
    // A value of a key as the conflict question names it: a word with the
    // physical values it gives ("49.261 kbps (C606)").
    std::string describeSetting(std::size_t key, const std::string& value);
    // The file's values of settingsKeys(), or nothing when it cannot be read.
    std::optional<std::vector<std::string>> readSettingValues() const;
    void rememberShown();

    // Each key of settingsKeys() as this session loaded it (see
    // SettingsMerge::Base).
    std::vector<SettingsMerge::Base> base_;
    // The file's values last reported by outsideChangeIsNew().
    std::vector<std::string> reported_;
    Conflicts conflicts_ = Conflicts::Ask;
    std::vector<std::string> keptByFile_;

    SettingsPlace settings_;
    bool closed_ = false;
};
