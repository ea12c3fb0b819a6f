#include "editor.h"
#include "windowcontrols.h"

#include "arithmetic.h"
#include "configfile.h"
#include "hexnumber.h"
#include "pagevalues.h"
#include "scopedflag.h"
#include "settingsfolder.h"
#include "sourceread.h"
#include "textencoding.h"

#include <algorithm>
#include <numeric>

// The program's own writes to lists, boxes and the page selectors run with
// updatingControls_ set, so that the change events they raise do nothing. The
// flag's scope guard restores the previous value, which makes an accidental
// nesting harmless.

namespace {

// The output options in the settings file: key and check box.
const char* const kOptionKeys[][2] = {
    {"GenerateComments", Controls::chkIncludeComments},
    {"ExtendedComments", Controls::chkExtendedComments},
    {"GeneratePICASM", Controls::chkPICASM},
    {"FillTabWithAutoSelect", Controls::chkAutoSelectFillIn},
};

Control makeControl(std::string name, ControlKind kind, std::string text, int page = -1)
{
    Control c;
    c.name = std::move(name);
    c.kind = kind;
    c.text = std::move(text);
    c.page = page;
    return c;
}

} // namespace

Editor::Editor(const ChipProfile& profile, Prompter& prompter, Clipboard& clipboard, const std::string& settingsFolder)
    : Editor(profile, prompter, clipboard, SettingsFiles::placeIn(settingsFolder))
{
}

Editor::Editor(const ChipProfile& profile, Prompter& prompter, Clipboard& clipboard, SettingsPlace settings)
    : profile_(profile)
    , prompter_(prompter)
    , clipboard_(clipboard)
    , commandWords_(profile.table.size(), 0)
    , settings_(std::move(settings))
{
    declareWindowControls();
    for (int i = 0; i < static_cast<int>(profile_.table.size()); ++i)
        declarePage(i);
    for (int index : profile_.settingsOrder)
        settingsKeys_.push_back(profile_.table[static_cast<std::size_t>(index)].settingsKey);
    settingsKeys_.push_back("CommentPrefix");
    for (const auto& option : kOptionKeys)
        settingsKeys_.push_back(option[0]);
    base_.assign(settingsKeys_.size(), SettingsMerge::Base{});
}

void Editor::declareWindowControls()
{
    controls_.add(makeControl(Controls::SSTab1, ControlKind::Tabs, ""));
    controls_.add(makeControl(Controls::lstTabs, ControlKind::ListBox, ""));
    controls_.add(makeControl(Controls::cmdPORAll, ControlKind::Button, "POR All"));
    controls_.add(makeControl(Controls::cmdPORSingle, ControlKind::Button, "POR Single"));
    controls_.add(makeControl(Controls::cmdCopy, ControlKind::Button, "Copy Single"));
    controls_.add(makeControl(Controls::cmdGenerateOutput, ControlKind::Button, "Generate !"));
    Control autoSelect = makeControl(Controls::txtAutoSelect, ControlKind::Field, "0000");
    autoSelect.maxLength = 4;
    autoSelect.filter = KeyFilter::Hex;
    controls_.add(autoSelect);
    controls_.add(makeControl(Controls::chkAutoSelectFillIn, ControlKind::CheckBox, "Fill In"));
    controls_.add(makeControl(Controls::cmdExit, ControlKind::Button, "E&xit"));
    controls_.add(makeControl(Controls::txtOutput, ControlKind::Listing, ""));
    controls_.add(makeControl(Controls::cmdClearOutput, ControlKind::Button, "Clear"));
    controls_.add(makeControl(Controls::cmdCopyOutput, ControlKind::Button, "Copy"));
    controls_.add(makeControl(Controls::chkPICASM, ControlKind::CheckBox, "Use PIC ASM Syntax"));
    controls_.add(makeControl(Controls::chkIncludeComments, ControlKind::CheckBox, "Include Comments"));
    controls_.add(makeControl(Controls::chkExtendedComments, ControlKind::CheckBox, "Use extended Comments"));
    Control prefix = makeControl(Controls::txtCommentPrefix, ControlKind::Field, ";");
    prefix.filter = KeyFilter::CommentPrefix;
    controls_.add(prefix);

    // Enter always recognizes; leaving the field only when its text was
    // edited since the recognizer last ran. Passing through the field, or
    // leaving it after Enter, must not load a stale word over the user's.
    commits_[Controls::txtAutoSelect] = [this](CommitCause cause) {
        if (cause == CommitCause::Enter || controls_.at(Controls::txtAutoSelect).edited)
            recognizeWord();
    };
}

void Editor::declarePage(int index)
{
    const CommandDef& def = profile_.table[static_cast<std::size_t>(index)];
    const CommandPage& page = profile_.pages[static_cast<std::size_t>(index)];

    Control boxes = makeControl(def.bitBoxes, ControlKind::BitBoxes, "", index);
    boxes.bitCaptions = bitCaptions(def, page);
    controls_.add(boxes);
    bitBoxPage_[def.bitBoxes] = index;

    Control hex = makeControl(def.hexField, ControlKind::Field, "", index);
    hex.maxLength = 4;
    hex.filter = KeyFilter::Hex;
    controls_.add(hex);
    commits_[def.hexField] = [this, index](CommitCause) { commitHexField(index); };

    for (const RowDecl& row : page.rows) {
        for (const RowItem& item : row.items) {
            if (item.name.empty())
                continue;
            Control c = makeControl(item.name, item.kind, item.text, index);
            c.maxLength = item.maxLength;
            c.filter = item.filter;
            c.readOnlyHint = item.readOnlyHint;
            controls_.add(c);
            if (const auto it = page.behaviour.commits.find(item.name); it != page.behaviour.commits.end()) {
                CommitHandler handler = it->second;
                commits_[item.name] = [this, handler](CommitCause cause) { handler(*this, cause); };
            }
            if (const auto it = page.behaviour.choices.find(item.name); it != page.behaviour.choices.end()) {
                PageAction handler = it->second;
                choices_[item.name] = [this, handler]() { handler(*this); };
            }
        }
    }
}

// --- What chips use ---------------------------------------------------------

void Editor::setWord(int index, std::int64_t value)
{
    commandWords_.at(static_cast<std::size_t>(index)) = static_cast<CommandWord>(static_cast<std::uint64_t>(value) & 0xFFFFu);
}

void Editor::selectItem(const std::string& name, int index)
{
    const ScopedFlag guard(updatingControls_);
    controls_.setSelected(name, index);
}

void Editor::setCheck(const std::string& name, int state)
{
    const ScopedFlag guard(updatingControls_);
    controls_.setState(name, state);
}

void Editor::rangeMessage(const std::string& line1, const std::string& line2)
{
    prompter_.notify(line1 + "\r\n" + line2);
}

// --- The editing cycle ------------------------------------------------------

void Editor::commitHexField(int index)
{
    const CommandDef& def = profile_.table[static_cast<std::size_t>(index)];
    setWord(index, forceFixedBits(def, hexToNumber(controls_.text(def.hexField), kSigned32Range)));
    rewritePage(index);
}

void Editor::rebuildFromBits(int index)
{
    if (updatingControls_)
        return;
    const CommandDef& def = profile_.table[static_cast<std::size_t>(index)];
    const auto& states = controls_.at(def.bitBoxes).bitStates;
    unsigned value = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (states[static_cast<std::size_t>(bit)] != 0)
            value |= 1u << bit;
    setWord(index, forceFixedBits(def, value));
    rewritePage(index);
}

void Editor::rewritePage(int index)
{
    refreshPage(index);
    writeBits(index);
    if (const auto& after = profile_.pages[static_cast<std::size_t>(index)].behaviour.afterWordChange)
        after(*this);
}

void Editor::refreshPage(int index)
{
    const CommandDef& def = profile_.table[static_cast<std::size_t>(index)];
    setWord(index, forceFixedBits(def, word(index)));
    controls_.setText(def.hexField, formatWord(word(index)));
    if (const auto& write = profile_.pages[static_cast<std::size_t>(index)].behaviour.writeDerived)
        write(*this);
}

void Editor::writeBits(int index)
{
    const ScopedFlag guard(updatingControls_);
    controls_.setBits(profile_.table[static_cast<std::size_t>(index)].bitBoxes, word(index));
}

void Editor::refreshAll()
{
    if (!profile_.refreshOrder.empty()) {
        for (const PageAction& step : profile_.refreshOrder)
            step(*this);
        return;
    }
    // Page after page, each as after a change of its word: its page, its bit
    // boxes, then what follows from it. Every derived value is computed from
    // the words, which are all in place before.
    for (int index = 0; index < static_cast<int>(profile_.table.size()); ++index)
        rewritePage(index);
}

// --- Start-up and end -------------------------------------------------------

void Editor::startUp()
{
    std::vector<std::string> captions;
    std::vector<std::string> entries;
    for (int page = 0; page < profile_.pageCount(); ++page) {
        captions.push_back(profile_.pageCaption(page));
        entries.push_back(std::to_string(page) + " " + captions.back());
    }
    {
        const ScopedFlag guard(updatingControls_);
        controls_.setItems(Controls::SSTab1, captions);
        controls_.setSelected(Controls::SSTab1, 0);
        controls_.setItems(Controls::lstTabs, entries);
        controls_.setSelected(Controls::lstTabs, 0);
    }
    if (profile_.fillLists)
        profile_.fillLists(*this);

    controls_.setText(Controls::txtCommentPrefix, ";");
    controls_.setText(Controls::txtOutput, "");
    setCheck(Controls::chkIncludeComments, 1);
    setCheck(Controls::chkExtendedComments, 1);

    for (const CommandDef& def : profile_.table)
        setWord(def.index, def.porDefault);
    // An earlier file to start from that is there but cannot be read is said
    // once; the program goes on from the defaults.
    if (const std::string problem = SettingsFiles::unreadableSeed(settings_); !problem.empty())
        prompter_.notify("The earlier settings file " + settings_.seed + " could not be read: " + problem
            + "\r\nThe program starts from its defaults.");
    const std::string file =
        settings_.copySeedAtStart ? SettingsFiles::startingFile(settings_) : SettingsFiles::fileToRead(settings_);
    if (!file.empty() && SettingsFiles::exists(file))
        loadSettingsFrom(file);
    refreshAll();
    rememberShown();
    if (!profile_.table.empty())
        controls_.setText(Controls::txtAutoSelect, controls_.text(profile_.table.front().hexField));
}

bool Editor::close()
{
    finishFocusedCommit();
    const Prompter::Answer answer = prompter_.askOrCancel("Save settings ?");
    if (answer == Prompter::Answer::Cancel)
        return false;
    if (answer == Prompter::Answer::Yes && !saveSettings())
        return false;
    closed_ = true;
    return true;
}

void Editor::loadSettings()
{
    loadSettingsFrom(settings_.file);
}

void Editor::loadSettingsFrom(const std::string& path)
{
    std::string bytes;
    std::string error;
    // Start-up reports nothing: an unreadable file leaves the defaults.
    if (path.empty() || !SettingsFiles::readAll(path, bytes, error))
        return;
    const ConfigFile file = ConfigFile::parse(std::move(bytes), settingsKeys());
    applySettings(file);
    for (std::size_t key = 0; key < settingsKeys_.size(); ++key)
        base_[key].read = file.read(settingsKeys_[key]);
}

void Editor::loadSettingsText(std::string bytes)
{
    applySettings(ConfigFile::parse(std::move(bytes), settingsKeys()));
    refreshAll();
}

void Editor::applySettings(const ConfigFile& file)
{
    for (std::size_t key = 0; key < settingsKeys_.size(); ++key)
        applySetting(key, file.read(settingsKeys_[key]));
}

// The keys are the words in the settings order, then the comment prefix, then
// the options (see the constructor).
std::string Editor::settingValue(std::size_t key) const
{
    const std::size_t words = profile_.settingsOrder.size();
    if (key < words)
        return controls_.text(profile_.table[static_cast<std::size_t>(profile_.settingsOrder[key])].hexField);
    if (key == words)
        return controls_.text(Controls::txtCommentPrefix);
    return std::to_string(controls_.state(kOptionKeys[key - words - 1][1]));
}

void Editor::applySetting(std::size_t key, const std::string& value)
{
    if (value.empty())
        return;
    const std::size_t words = profile_.settingsOrder.size();
    if (key < words) {
        setWord(profile_.settingsOrder[key], hexToNumber(value, kSigned32Range));
    } else if (key == words) {
        controls_.setText(Controls::txtCommentPrefix, value);
    } else {
        // A box knows the states 0, 1 and 2 (greyed); any other number, or
        // text without one, leaves the box as it is.
        const auto state = Arithmetic::roundIntoRange(Arithmetic::leadingNumber(value), 0, 2);
        if (state.bound == Arithmetic::Bound::Inside)
            setCheck(kOptionKeys[key - words - 1][1], static_cast<int>(state.value));
    }
}

std::string Editor::settingCaption(std::size_t key) const
{
    const std::size_t words = profile_.settingsOrder.size();
    if (key < words)
        return profile_.pageCaption(profile_.settingsOrder[key]);
    if (key == words)
        return "Comment Prefix";
    return controls_.text(kOptionKeys[key - words - 1][1]);
}

std::string Editor::describeSetting(std::size_t key, const std::string& value)
{
    const std::size_t words = profile_.settingsOrder.size();
    if (value.empty())
        return "no value";
    if (key > words)
        return value;
    if (key == words)
        return '"' + value + '"';
    const int page = profile_.settingsOrder[key];
    const auto word = static_cast<CommandWord>(hexToNumber(value, kSigned32Range));
    const std::string values = PageValues::describe(*this, page, word);
    return values.empty() ? value : values + " (" + value + ")";
}

void Editor::rememberShown()
{
    for (std::size_t key = 0; key < settingsKeys_.size(); ++key)
        base_[key].shown = settingValue(key);
    reported_.clear();
}

std::optional<std::vector<std::string>> Editor::readSettingValues() const
{
    std::string bytes;
    std::string error;
    if (settings_.file.empty() || !SettingsFiles::readAll(settings_.file, bytes, error))
        return std::nullopt;
    const ConfigFile file = ConfigFile::parse(std::move(bytes), settingsKeys());
    std::vector<std::string> values;
    for (const std::string& key : settingsKeys_)
        values.push_back(file.read(key));
    return values;
}

std::vector<std::string> Editor::changedOutside()
{
    std::vector<std::string> captions;
    const auto values = readSettingValues();
    if (!values)
        return captions;
    for (std::size_t key = 0; key < settingsKeys_.size(); ++key)
        if (SettingsMerge::changedInFile(base_[key], (*values)[key]))
            captions.push_back(settingCaption(key));
    return captions;
}

bool Editor::outsideChangeIsNew()
{
    const auto values = readSettingValues();
    if (!values || *values == reported_)
        return false;
    reported_ = *values;
    for (std::size_t key = 0; key < settingsKeys_.size(); ++key)
        if (SettingsMerge::changedInFile(base_[key], (*values)[key]))
            return true;
    return false;
}

void Editor::loadOutsideChanges()
{
    const auto values = readSettingValues();
    if (!values)
        return;
    std::vector<bool> taken(settingsKeys_.size(), false);
    for (std::size_t key = 0; key < settingsKeys_.size(); ++key) {
        const std::string& value = (*values)[key];
        if (!SettingsMerge::changedInFile(base_[key], value) || settingValue(key) != base_[key].shown)
            continue;
        applySetting(key, value);
        base_[key].read = value;
        taken[key] = true;
    }
    refreshAll();
    for (std::size_t key = 0; key < settingsKeys_.size(); ++key)
        if (taken[key])
            base_[key].shown = settingValue(key);
}

bool Editor::saveSettings()
{
    keptByFile_.clear();
    if (settings_.file.empty())
        return true;
    const std::string title = profile_.title + " - Config";
    std::vector<std::string> mine;
    for (std::size_t key = 0; key < settingsKeys_.size(); ++key)
        mine.push_back(settingValue(key));
    // The user's answers, by key: the file's value asked about, and whether
    // the window's value is kept over it.
    std::map<std::size_t, std::pair<std::string, bool>> answers;
    struct Open {
        std::size_t key;
        std::string theirs;
    };
    std::vector<Open> unanswered;
    std::vector<Open> kept;
    // The file is read again when it is saved, under the save's lock: the
    // lines that others wrote since the start stay, and of this program's keys
    // only those that this session changed are written. A conflict not yet
    // answered declines the save, so that the question is asked with the
    // file unlocked; the save then reads the file again.
    const auto merged = [&](std::string bytes) -> std::optional<std::string> {
        // A program's own file that is not there yet starts as a copy of the
        // earlier file it starts from, as a start would have made it.
        if (bytes.empty() && !settings_.seed.empty() && !SettingsFiles::exists(settings_.file)) {
            std::string error;
            if (!SettingsFiles::readAll(settings_.seed, bytes, error))
                bytes.clear();
        }
        ConfigFile file = ConfigFile::parse(std::move(bytes), settingsKeys());
        unanswered.clear();
        kept.clear();
        for (std::size_t key = 0; key < settingsKeys_.size(); ++key) {
            const std::string fileNow = file.read(settingsKeys_[key]);
            bool write = false;
            switch (SettingsMerge::decide(base_[key], mine[key], fileNow)) {
            case SettingsMerge::Outcome::Write:
                write = true;
                break;
            case SettingsMerge::Outcome::Keep:
                break;
            case SettingsMerge::Outcome::Conflict:
                if (conflicts_ != Conflicts::Ask) {
                    write = conflicts_ == Conflicts::KeepMine;
                    if (!write)
                        kept.push_back(Open{key, fileNow});
                } else if (const auto answer = answers.find(key);
                           answer != answers.end() && answer->second.first == fileNow) {
                    write = answer->second.second;
                } else {
                    unanswered.push_back(Open{key, fileNow});
                }
                break;
            }
            if (write)
                file.write(settingsKeys_[key], mine[key], title);
        }
        if (!unanswered.empty())
            return std::nullopt;
        return file.text();
    };
    std::string error;
    // Each round either saves or asks about the conflicts that it found; a
    // file that keeps changing under the questions ends the save after a few.
    for (int round = 0; round < 4; ++round) {
        error.clear();
        const SettingsFiles::SaveResult result = SettingsFiles::update(settings_.file, merged, error);
        switch (result) {
        case SettingsFiles::SaveResult::Done:
        case SettingsFiles::SaveResult::DoneUnsynced:
            for (const Open& conflict : kept)
                keptByFile_.push_back(settingCaption(conflict.key) + " was changed by another program to "
                    + describeSetting(conflict.key, conflict.theirs) + " since this session loaded "
                    + describeSetting(conflict.key, base_[conflict.key].read) + "; the file keeps it");
            for (std::size_t key = 0; key < settingsKeys_.size(); ++key)
                base_[key] = SettingsMerge::Base{mine[key], mine[key]};
            if (result == SettingsFiles::SaveResult::DoneUnsynced)
                prompter_.notify("The settings were saved to " + settings_.file + "\r\n" + error);
            return true;
        case SettingsFiles::SaveResult::Declined:
            for (const Open& open : unanswered) {
                const Prompter::Answer answer = prompter_.askOrCancel(settingCaption(open.key)
                    + " was changed by another program to " + describeSetting(open.key, open.theirs)
                    + " since this window loaded " + describeSetting(open.key, base_[open.key].read)
                    + ". Keep the window's value?");
                if (answer == Prompter::Answer::Cancel)
                    return false;
                answers[open.key] = {open.theirs, answer == Prompter::Answer::Yes};
            }
            continue;
        case SettingsFiles::SaveResult::Failed:
            break;
        }
        break;
    }
    if (error.empty())
        error = "The file kept changing while the questions were answered. It was left as it is.";
    prompter_.notify("The settings could not be saved to " + settings_.file + "\r\n" + error);
    return false;
}

// --- The user's actions -----------------------------------------------------

bool Editor::isField(const std::string& name) const
{
    const Control* c = controls_.find(name);
    return c != nullptr && c->kind == ControlKind::Field;
}

void Editor::commit(const std::string& name, CommitCause cause)
{
    // A commit never runs inside another: a box opened by one must not let a
    // second focus change commit the same field again.
    const auto it = commits_.find(name);
    if (committing_ || it == commits_.end())
        return;
    const ScopedFlag guard(committing_);
    it->second(cause);
    // The commit has taken the text over (or, for the recognizer, seen it).
    controls_.clearEdited(name);
}

void Editor::finishFocusedCommit()
{
    if (isField(focus_))
        fieldLeft(focus_);
}

void Editor::fieldLeft(const std::string& name)
{
    commit(name, CommitCause::Leave);
}

void Editor::enterPressed(const std::string& name)
{
    commit(name, CommitCause::Enter);
}

int Editor::pageOf(const std::string& name) const
{
    if (const Control* c = controls_.find(name))
        return c->kind == ControlKind::Tabs ? -1 : c->page;
    const auto open = name.find('(');
    if (open == std::string::npos)
        return -1;
    const auto boxes = bitBoxPage_.find(name.substr(0, open));
    return boxes == bitBoxPage_.end() ? -1 : boxes->second;
}

void Editor::setFocus(const std::string& name)
{
    focus_ = name;
    focusedPage_ = -1;
}

void Editor::focusEntered(const std::string& name)
{
    setFocus(name);
}

void Editor::pageFocusEntered(int page)
{
    setFocus("");
    focusedPage_ = page;
}

std::string Editor::firstStop(int page) const
{
    if (!profile_.isCommand(page))
        return {};
    const CommandDef& def = profile_.table[static_cast<std::size_t>(page)];
    for (int bit = 15; bit >= 0; --bit)
        if (!def.isFixed(bit))
            return def.bitBoxes + "(" + std::to_string(bit) + ")";
    return {};
}

void Editor::switchPage(int index)
{
    // The old page hides its focused control: leaving it commits it, and the
    // focus goes to the new page's first Tab stop. A page without one (an
    // information page) holds the focus itself, and hands it on the same way.
    const int from = focus_.empty() ? focusedPage_ : pageOf(focus_);
    if (from >= 0 && from != index) {
        const std::string stop = firstStop(index);
        moveFocus(stop);
        focusedPage_ = stop.empty() ? index : -1;
    }
    const ScopedFlag guard(updatingControls_);
    controls_.setSelected(Controls::SSTab1, index);
    controls_.setSelected(Controls::lstTabs, index);
}

void Editor::setSheets(bool on)
{
    sheets_ = on;
    sheet_ = 0;
}

int Editor::sheetOf(const std::string& name) const
{
    for (const char* listed : Controls::listingColumn)
        if (name == listed)
            return 1;
    return 0;
}

void Editor::showSheet(int sheet)
{
    if (!sheets_ || sheet == sheet_)
        return;
    // Every control stands on one sheet or the other, and so does the page
    // frame's tab bar where a focus of "" rests: the focus leaves with the
    // sheet it is on.
    sheet_ = sheet;
    moveFocus(sheet == 1 ? Controls::listingColumn[0] : "");
    focusedPage_ = -1;
}

void Editor::moveFocus(const std::string& name)
{
    if (focus_ == name)
        return;
    const std::string leaving = focus_;
    setFocus(name);
    // The window shows the sheet of the control the focus goes to.
    if (sheets_ && !name.empty())
        sheet_ = sheetOf(name);
    if (isField(leaving)) {
        // A field that loses the focus loses its selection.
        controls_.setAllSelected(leaving, false);
        fieldLeft(leaving);
    }
}

void Editor::typeKey(int code)
{
    const std::string name = focus_;
    const Control* c = controls_.find(name);
    if (c == nullptr) {
        // A bit box element ("chkPLL(7)") toggles on the space bar.
        const auto open = name.find('(');
        if (code == ' ' && open != std::string::npos)
            clickBit(name.substr(0, open), std::stoi(name.substr(open + 1)));
        return;
    }
    switch (c->kind) {
    case ControlKind::Button:
        if (code == kKeyEnter || code == ' ')
            clickButton(name);
        return;
    case ControlKind::CheckBox:
        if (code == ' ')
            clickCheck(name);
        return;
    case ControlKind::ComboBox:
        if (c->filter == KeyFilter::None)
            searchList(name, code);
        return;
    case ControlKind::Field:
        break;
    default:
        return;
    }
    if (code == '\t') {
        // Tab moves on; where the focus lands is the window's tab order.
        setFocus("");
        fieldLeft(name);
        return;
    }
    const KeyDecision decision = applyKeyFilter(c->filter, code);
    switch (decision.action) {
    case KeyAction::Discard:
        return;
    case KeyAction::Commit:
        enterPressed(name);
        return;
    case KeyAction::MoveToDefault:
        moveFocus(Controls::cmdGenerateOutput);
        return;
    case KeyAction::Insert:
        break;
    }
    if (c->readOnly)
        return;
    std::string text = c->allSelected ? std::string() : c->text;
    if (decision.code == kKeyBackspace) {
        dropLastUtf8Character(text);
        // Backspace at the start of a field changes nothing and edits nothing.
        if (text == c->text)
            return;
    } else {
        std::string typed;
        appendUtf8(typed, static_cast<char32_t>(decision.code));
        if (c->maxLength > 0 && utf16Length(text) + utf16Length(typed) > static_cast<std::size_t>(c->maxLength))
            return;
        text += typed;
    }
    // A typed key replaces the selection and ends it, even where the new text
    // happens to equal the old one.
    controls_.setAllSelected(name, false);
    controls_.setUserText(name, text);
}

// A printable key chooses the next item, after the selected one and round
// to the first, that starts with that character (letters in either case).
void Editor::searchList(const std::string& name, int code)
{
    if (code <= ' ' || code >= 0x7F)
        return;
    const Control& list = controls_.at(name);
    const auto lower = [](int ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; };
    const int count = static_cast<int>(list.items.size());
    for (int step = 1; step <= count; ++step) {
        const int index = (std::max(list.selected, -1) + step) % count;
        const std::string& item = list.items[static_cast<std::size_t>(index)];
        if (!item.empty() && lower(static_cast<unsigned char>(item.front())) == lower(code)) {
            if (index != list.selected)
                choose(name, index);
            return;
        }
    }
}

void Editor::pasteText(const std::string& name, const std::string& text)
{
    moveFocus(name);
    // The commit that moving the focus caused may have switched the page and
    // hidden the field: nothing is pasted into a field the user cannot see.
    if (focus_ != name)
        return;
    const Control& c = controls_.at(name);
    if (c.readOnly)
        return;
    const std::string line = singleLineText(text);
    controls_.setUserText(name, c.maxLength > 0 ? std::string(truncateToUtf16(line, static_cast<std::size_t>(c.maxLength))) : line);
}

void Editor::clickBit(const std::string& boxes, int bit)
{
    const auto it = bitBoxPage_.find(boxes);
    if (it == bitBoxPage_.end() || bit < 0 || bit > 15)
        return;
    const int state = controls_.at(boxes).bitStates[static_cast<std::size_t>(bit)];
    controls_.setBit(boxes, bit, state ? 0 : 1);
    rebuildFromBits(it->second);
}

void Editor::clickCheck(const std::string& name)
{
    // A click only toggles ticked and unticked; a greyed box becomes unticked.
    controls_.setState(name, controls_.state(name) ? 0 : 1);
}

void Editor::choose(const std::string& name, int index)
{
    if (updatingControls_)
        return;
    controls_.setSelected(name, index);
    if (const auto it = choices_.find(name); it != choices_.end())
        it->second();
}

void Editor::clickButton(const std::string& name)
{
    if (name == Controls::cmdPORAll)
        porAll();
    else if (name == Controls::cmdPORSingle)
        porSingle();
    else if (name == Controls::cmdGenerateOutput)
        generate();
    else if (name == Controls::cmdClearOutput)
        controls_.setText(Controls::txtOutput, "");
    else if (name == Controls::cmdCopyOutput) {
        clipboard_.clear();
        // The listing ends its lines with CR LF, as the settings file does;
        // the clipboard ends them as the platform does.
        clipboard_.setLines(controls_.text(Controls::txtOutput));
    } else if (name == Controls::cmdCopy) {
        clipboard_.clear();
        if (profile_.isCommand(currentPage()))
            clipboard_.setLines(controls_.text(profile_.table[static_cast<std::size_t>(currentPage())].hexField));
    } else if (name == Controls::cmdExit)
        close();
}

void Editor::tabChanged(int index)
{
    if (!updatingControls_)
        switchPage(index);
}

void Editor::listClicked(int index)
{
    if (!updatingControls_)
        switchPage(index);
}

void Editor::shortcut(Shortcut action)
{
    switch (action) {
    case Shortcut::NextPage:
        turnPage(1);
        return;
    case Shortcut::PreviousPage:
        turnPage(-1);
        return;
    case Shortcut::PageValues:
        focusByKey(firstValue(currentPage()));
        return;
    case Shortcut::Recognizer:
        focusByKey(Controls::txtAutoSelect);
        return;
    case Shortcut::CopySetup:
        copySetup(FirmwareExport::Format::C);
        return;
    case Shortcut::PairCheck:
        // The dialog reads the words as they are once the field is taken.
        finishFocusedCommit();
        return;
    case Shortcut::Generate:
    case Shortcut::CopyListing:
    case Shortcut::Clear:
    case Shortcut::CopySingle:
        break;
    }
    finishFocusedCommit();
    clickButton(shortcutFor(action).button);
}

void Editor::copySetup(FirmwareExport::Format format)
{
    finishFocusedCommit();
    // The module as the headers name it: "RFM12B - " names "RFM12B".
    const std::string& header = profile_.headerPrefix;
    const std::string module = header.substr(0, header.find(" - "));
    clipboard_.clear();
    clipboard_.setText(FirmwareExport::write(module, FirmwareExport::wordsOf(*this), format));
}

std::string Editor::firstValue(int page) const
{
    if (!profile_.isCommand(page))
        return {};
    const std::string& word = profile_.table[static_cast<std::size_t>(page)].hexField;
    for (const std::string& name : controls_.order()) {
        const Control& c = controls_.at(name);
        if (c.page == page && name != word
            && (c.kind == ControlKind::Field || c.kind == ControlKind::ComboBox || c.kind == ControlKind::CheckBox))
            return name;
    }
    return word;
}

void Editor::focusByKey(const std::string& name)
{
    if (name.empty())
        return;
    moveFocus(name);
    // The commit of the field left may have moved the focus elsewhere.
    if (focus_ == name && isField(name))
        controls_.setAllSelected(name, true);
}

void Editor::turnPage(int step)
{
    // A control on the page commits as the turn hides it (switchPage); a
    // field of the window's frame stays in view and commits here, as leaving
    // it would.
    if (pageOf(focus_) < 0)
        finishFocusedCommit();
    const int count = profile_.pageCount();
    switchPage((currentPage() + step + count) % count);
}

void Editor::porAll()
{
    finishFocusedCommit();
    if (!prompter_.ask(profile_.porAllQuestion))
        return;
    for (const CommandDef& def : profile_.table)
        setWord(def.index, def.porDefault);
    refreshAll();
}

void Editor::porSingle()
{
    finishFocusedCommit();
    const int page = currentPage();
    if (!prompter_.ask("Really reset the " + profile_.pageCaption(page) + " value to POR default ?"))
        return;
    if (profile_.isCommand(page))
        setWord(page, profile_.table[static_cast<std::size_t>(page)].porDefault);
    refreshAll();
}

// --- Listing and recognizer -------------------------------------------------

void Editor::appendListing(const std::string& text)
{
    controls_.appendText(Controls::txtOutput, text);
}

void Editor::appendComment(const std::string& text)
{
    appendListing(controls_.text(Controls::txtCommentPrefix) + text + "\r\n");
}

void Editor::generate()
{
    const int page = currentPage();
    std::vector<std::string> extended;
    std::string word;
    if (profile_.isCommand(page)) {
        const auto& behaviour = profile_.pages[static_cast<std::size_t>(page)].behaviour;
        if (isOn(Controls::chkIncludeComments) && isOn(Controls::chkExtendedComments) && behaviour.extendedComments)
            extended = behaviour.extendedComments(*this);
        word = controls_.text(profile_.table[static_cast<std::size_t>(page)].hexField);
    }
    appendEntry(profile_.pageCaption(page), extended, word);
}

void Editor::generateSpecial(const SpecialWord& special, CommandWord word)
{
    appendEntry(special.nameOf(word), {}, formatWord(word));
}

void Editor::appendEntry(const std::string& caption, const std::vector<std::string>& extended, const std::string& word)
{
    if (isOn(Controls::chkIncludeComments)) {
        appendComment(profile_.headerPrefix + caption + " Command");
        for (const std::string& line : extended)
            appendComment(line);
    }
    if (isOn(Controls::chkPICASM)) {
        const std::string high = word.substr(0, std::min<std::size_t>(2, word.size()));
        const std::string low = word.size() > 2 ? word.substr(word.size() - 2) : word;
        appendListing("MOVLW 0x" + high + "\t;High Byte\r\n" + "MOVLW 0x" + low + "\t;Low Byte\r\n\r\n");
    } else {
        appendListing(word + "\r\n\r\n");
    }
}

int Editor::commandOf(std::int64_t value) const
{
    std::vector<int> order(profile_.table.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return profile_.table[static_cast<std::size_t>(a)].testPlace < profile_.table[static_cast<std::size_t>(b)].testPlace;
    });
    for (int index : order) {
        const CommandDef& def = profile_.table[static_cast<std::size_t>(index)];
        // Bits above bit 15 are kept, so a value outside 0..FFFF matches nothing.
        const std::int64_t masked = value & (static_cast<std::int64_t>(def.recognitionMask) | ~std::int64_t{0xFFFF});
        if (masked == def.recognitionPattern)
            return index;
    }
    return -1;
}

void Editor::recognizeWord()
{
    const std::int64_t value = hexToNumber(controls_.text(Controls::txtAutoSelect), kSigned32Range);
    const int index = commandOf(value);
    if (index < 0) {
        prompter_.notify("Invalid command !");
        return;
    }
    switchPage(index);
    if (isOn(Controls::chkAutoSelectFillIn)) {
        setWord(index, value);
        refreshAll();
    }
}

void Editor::loadSource(std::string_view source)
{
    finishFocusedCommit();
    // The last word of each command that the source writes as it stands, as
    // the recognizer with Fill In would leave it; what the code builds at run
    // time, defines that no code writes and words whose fixed bits the page
    // would change are not loaded, and the question says which and why.
    std::map<int, CommandWord> last;
    std::vector<std::string> held;
    SourceRead::read(profile_, {SourceRead::File{{}, source}}, {}, [&](const SourceRead::Word& word) {
        if (word.use == SourceRead::Use::Load)
            last[word.command] = word.found.word;
        else if (word.use == SourceRead::Use::Held && word.command >= 0)
            held.push_back("line " + std::to_string(word.found.line) + ": " + formatWord(word.found.word) + " ("
                + profile_.pageCaption(word.command) + "), " + word.reason);
    });
    const std::string& header = profile_.headerPrefix;
    const std::string module = header.substr(0, header.find(" - "));
    if (last.empty()) {
        std::string text = "The dropped text holds no " + module + " command word.";
        if (!held.empty())
            text += "\n\nNot loaded:";
        for (const std::string& line : held)
            text += "\n" + line;
        prompter_.notify(text);
        return;
    }
    std::string names;
    for (auto it = last.begin(); it != last.end(); ++it)
        names += (it == last.begin() ? "" : std::next(it) == last.end() ? " and " : ", ") + profile_.pageCaption(it->first);
    const std::string count = std::to_string(last.size());
    std::string question = "Load " + count + (last.size() == 1 ? " word" : " words") + " of " + names + " from the dropped source ?";
    if (!held.empty())
        question += "\n\nNot loaded:";
    for (const std::string& line : held)
        question += "\n" + line;
    if (!prompter_.ask(question))
        return;
    for (const auto& [index, word] : last)
        setWord(index, word);
    refreshAll();
}
