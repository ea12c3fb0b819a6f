// Two sessions of one settings file: a save writes what its session changed
// and keeps what others saved since it loaded the file; a key changed on both
// sides is asked about in the window, kept from the file by an import unless
// --force. Also the leftovers of saves cut short, and the lock's file.

#include "configfile.h"
#include "editor.h"
#include "fakes.h"
#include "filebytes.h"
#include "rfm12bprofile.h"
#include "settingsmerge.h"
#include "temporaries.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <latch>
#include <optional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(SettingsMerge, EachKeyByWhoChangedIt)
{
    using SettingsMerge::Outcome;
    const SettingsMerge::Base base{"c623", "C623"}; // read as written by hand, shown as the window writes it
    const struct {
        const char* name;
        std::string mine;
        std::string fileNow;
        Outcome outcome;
    } cases[] = {
        {"nobody changed it: written as the page shows it", "C623", "c623", Outcome::Write},
        {"changed in the file only", "C623", "C606", Outcome::Keep},
        {"changed here only", "C647", "c623", Outcome::Write},
        {"changed on both sides to the same word", "C606", "C606", Outcome::Write},
        {"changed on both sides to different words", "C647", "C606", Outcome::Conflict},
        {"the file has lost the key", "C623", "", Outcome::Write},
        {"the file has lost the key, changed here", "C647", "", Outcome::Write},
        {"another session wrote the word as the page shows it", "C647", "C623", Outcome::Write},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsMerge::decide(base, c.mine, c.fileNow), c.outcome);
    }
    // A key the file had no line for at the load: another program's new line
    // is a change of the file.
    EXPECT_EQ(SettingsMerge::decide({"", "C623"}, "C647", "C606"), Outcome::Conflict);
    EXPECT_EQ(SettingsMerge::decide({"", "C623"}, "C623", "C606"), Outcome::Keep);
    // Another session that only filled in the missing key with the default.
    EXPECT_EQ(SettingsMerge::decide({"", "8208"}, "8239", "8208"), Outcome::Write);
}

class SaveMerge : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::mt19937_64 random{std::random_device{}()};
        folder = fs::temp_directory_path() / ("merge-test-" + std::to_string(random()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path file() const { return folder / "~global.cfg"; }
    std::string read(const std::string& key) const { return ConfigFile::parse(readFile(file())).read(key); }
    // Another program's save of one key, under the lock as every save.
    void otherSaves(const std::string& key, const std::string& value) const
    {
        std::string error;
        ASSERT_EQ(SettingsFiles::update(
                      file().string(),
                      [&](std::string bytes) -> std::optional<std::string> {
                          ConfigFile other = ConfigFile::parse(std::move(bytes));
                          other.write(key, value, "Other - Config");
                          return other.text();
                      },
                      error),
            SettingsFiles::SaveResult::Done)
            << error;
    }

    fs::path folder;
};

// The file as the window loads it: a title, two words, an option, a line of
// someone else's in Windows-1252 and another program's key.
const std::string kLoaded = "Tarnwick - Config\r\n~Configuration:80D7\r\n~Datarate:C623\r\n~CommentPrefix:;\r\n"
                            "~ExtendedComments:1\r\nfree \xE9 text\r\n~Foreign:x\r\n";

TEST_F(SaveMerge, TheWindowWritesWhatItChangedAndAsksWhereBothChanged)
{
    const int datarate = 3; // Tarnwick's Datarate page
    const struct {
        const char* name;
        std::optional<int> windowWord; // the window's new Datarate word
        std::optional<int> windowExtended;
        std::optional<std::string> windowPrefix;
        std::string otherKey; // what another program saves meanwhile
        std::string otherValue;
        std::deque<bool> answers;
        bool cancel;
        bool closes;
        std::vector<std::string> questions;
        std::string datarate; // the file's words afterwards
        std::string extended;
        std::string prefix;
    } cases[] = {
        {"changed in the file only: the file keeps it", std::nullopt, std::nullopt, std::nullopt, "Datarate", "C606",
            {}, false, true, {}, "C606", "1", ";"},
        {"changed in the window only: written", 0xC647, std::nullopt, std::nullopt, "Foreign", "y", {}, false, true,
            {}, "C647", "1", ";"},
        {"different words on both sides, Yes: the window's", 0xC647, std::nullopt, std::nullopt, "Datarate", "C606",
            {true}, false, true,
            {"Datarate was changed by another program to 49.261 kbps (C606) since this window loaded 9.579 kbps "
             "(C623). Keep the window's value?"},
            "C647", "1", ";"},
        {"different words on both sides, No: the file's", 0xC647, std::nullopt, std::nullopt, "Datarate", "C606",
            {false}, false, true,
            {"Datarate was changed by another program to 49.261 kbps (C606) since this window loaded 9.579 kbps "
             "(C623). Keep the window's value?"},
            "C606", "1", ";"},
        {"dismissed: nothing written, the window stays", 0xC647, std::nullopt, std::nullopt, "Datarate", "C606", {},
            true, false,
            {"Datarate was changed by another program to 49.261 kbps (C606) since this window loaded 9.579 kbps "
             "(C623). Keep the window's value?"},
            "C606", "1", ";"},
        {"the same word on both sides: nothing asked", 0xC606, std::nullopt, std::nullopt, "Datarate", "C606", {},
            false, true, {}, "C606", "1", ";"},
        {"an option changed in the file only", std::nullopt, std::nullopt, std::nullopt, "ExtendedComments", "0", {},
            false, true, {}, "C623", "0", ";"},
        {"an option changed on both sides", std::nullopt, 0, std::nullopt, "ExtendedComments", "2", {true}, false,
            true, {"Use extended Comments was changed by another program to 2 since this window loaded 1. Keep the window's value?"},
            "C623", "0", ";"},
        {"the prefix changed on both sides", std::nullopt, std::nullopt, "#", "CommentPrefix", "//", {false}, false,
            true,
            {"Comment Prefix was changed by another program to \"//\" since this window loaded \";\". Keep the "
             "window's value?"},
            "C623", "1", "//"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), kLoaded);
        ScriptedPrompter answers;
        NoClipboard clipboard;
        Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
        editor.startUp();
        if (c.windowWord)
            editor.setWord(datarate, *c.windowWord);
        if (c.windowExtended)
            editor.setCheck("chkExtendedComments", *c.windowExtended);
        if (c.windowPrefix)
            editor.controls().setText("txtCommentPrefix", *c.windowPrefix);
        editor.refreshAll();
        otherSaves(c.otherKey, c.otherValue);
        const std::string before = readFile(file());
        answers.answers = {true}; // Save settings ?
        answers.answers.insert(answers.answers.end(), c.answers.begin(), c.answers.end());
        if (c.cancel)
            answers.cancelAt = 1; // Escape on the question after "Save settings ?"
        EXPECT_EQ(editor.close(), c.closes);
        std::vector<std::string> questions(answers.questions.begin() + 1, answers.questions.end());
        EXPECT_EQ(questions, c.questions);
        EXPECT_TRUE(answers.notices.empty());
        if (!c.closes) {
            EXPECT_EQ(readFile(file()), before);
            continue;
        }
        EXPECT_EQ(read("Datarate"), c.datarate);
        EXPECT_EQ(read("ExtendedComments"), c.extended);
        EXPECT_EQ(read("CommentPrefix"), c.prefix);
        // Lines of others stay byte for byte, in their places.
        const std::string saved = readFile(file());
        EXPECT_NE(saved.find("\r\nfree \xE9 text\r\n~Foreign:"), std::string::npos);
        EXPECT_EQ(read("Foreign"), c.otherKey == "Foreign" ? c.otherValue : "x");
        EXPECT_EQ(read("Configuration"), "80D7");
        EXPECT_TRUE(temporaries(folder).empty());
    }
}

struct ImportRun {
    int code;
    std::string out;
    std::string err;
};

ImportRun import(const SettingsPlace& place, const std::string& source, std::vector<std::string> options = {})
{
    std::vector<std::string> arguments = {"--import", "-"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::istringstream in(source);
    std::ostringstream out;
    std::ostringstream err;
    const int code = Terminal::run(rfm12bProfile(), arguments, in, out, err, place);
    return {code, out.str(), err.str()};
}

TEST_F(SaveMerge, AnImportKeepsWhatAnotherProgramChangedMeanwhileUnlessForced)
{
    // The import reads the file, another program saves the Datarate word
    // before the import's save: simulated by an import whose source changes
    // the Datarate word while the file already holds another one since its
    // read, through a window session that loaded the file earlier.
    const SettingsPlace place = SettingsFiles::placeIn(folder.string());
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "--force" : "without --force");
        writeFile(file(), kLoaded);
        ScriptedPrompter answers;
        NoClipboard clipboard;
        // The window loads, the user changes the Datarate word; an import of
        // another word for it lands first; the window then saves as a session
        // without a person would.
        Editor window(rfm12bProfile(), answers, clipboard, folder.string());
        window.startUp();
        window.setWord(3, 0xC647);
        window.refreshAll();
        const ImportRun first = import(place, "x(0xC606); y(0x8239);\n");
        EXPECT_EQ(first.code, 0) << first.err;
        window.setConflicts(force ? Editor::Conflicts::KeepMine : Editor::Conflicts::KeepFile);
        EXPECT_TRUE(window.saveSettings());
        EXPECT_EQ(read("Datarate"), force ? "C647" : "C606");
        EXPECT_EQ(read("PowerManagement"), "8239"); // the import's other word stays either way
        EXPECT_EQ(window.keptByFile(),
            force ? std::vector<std::string>{}
                  : std::vector<std::string>{"Datarate was changed by another program to 49.261 kbps (C606) since "
                                             "this session loaded 9.579 kbps (C623); the file keeps it"});
        EXPECT_TRUE(answers.questions.empty());
    }
}

TEST_F(SaveMerge, TwoImportsAtOnceBothLand)
{
    // Each import changes another command; both read the same file and save
    // at the same moment, round after round. Neither may say "written" for
    // a word that is not in the file.
    const SettingsPlace place = SettingsFiles::placeIn(folder.string());
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        writeFile(file(), kLoaded);
        const std::string rate = round % 2 ? "C606" : "C611";
        const std::string power = round % 2 ? "8208" : "8239";
        std::latch start(2);
        ImportRun a;
        ImportRun b;
        std::thread first([&] {
            start.arrive_and_wait();
            a = import(place, "x(0x" + rate + ");\n");
        });
        std::thread second([&] {
            start.arrive_and_wait();
            b = import(place, "x(0x" + power + ");\n");
        });
        first.join();
        second.join();
        for (const ImportRun* run : {&a, &b})
            EXPECT_EQ(run->code, 0) << run->err;
        EXPECT_EQ(read("Datarate"), rate);
        EXPECT_EQ(read("PowerManagement"), power);
        EXPECT_EQ(read("Foreign"), "x");
        if (HasFailure())
            break;
    }
}

TEST_F(SaveMerge, AFailedImportOfAnInstalledProgramCreatesNoFileOfItsOwn)
{
    // An installed program starts from the earlier shared file until it has
    // its own: an import makes that file only when it writes.
    const fs::path own = folder / "Tarnwick" / "~global.cfg";
    const SettingsPlace place = {own.string(), file().string()};
    writeFile(file(), kLoaded);
    const ImportRun failed = import(place, "int x = 1;\n");
    EXPECT_EQ(failed.code, 1);
    EXPECT_FALSE(fs::exists(own));
    const ImportRun dry = import(place, "x(0x8239);\n", {"--dry-run"});
    EXPECT_EQ(dry.code, 0) << dry.err;
    EXPECT_FALSE(fs::exists(own));

    const ImportRun written = import(place, "x(0x8239);\n");
    EXPECT_EQ(written.code, 0) << written.err;
    EXPECT_TRUE(written.out.ends_with(own.string() + ": written\n")) << written.out;
    const ConfigFile saved = ConfigFile::parse(readFile(own));
    EXPECT_EQ(saved.read("PowerManagement"), "8239");
    EXPECT_EQ(saved.read("Datarate"), "C623"); // the earlier file's words and lines come along
    EXPECT_EQ(saved.read("Foreign"), "x");
    EXPECT_EQ(readFile(file()), kLoaded);
}

TEST_F(SaveMerge, AnEarlierFileThatCannotBeReadIsSaidOnce)
{
    const fs::path own = folder / "Tarnwick" / "~global.cfg";
    const SettingsPlace place = {own.string(), file().string()};
    fs::create_symlink(file(), file()); // a link that leads to itself
    const std::string problem = "Too many levels of symbolic links";

    ScriptedPrompter answers;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), answers, clipboard, place);
    editor.startUp();
    EXPECT_EQ(answers.notices, std::vector<std::string>{"The earlier settings file " + file().string()
                                   + " could not be read: " + problem + "\r\nThe program starts from its defaults."});
    EXPECT_EQ(editor.word(1), 0x8208);

    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Terminal::run(rfm12bProfile(), {"--decode", "8208"}, in, out, err, place), 0);
    EXPECT_EQ(err.str(), "Tarnwick: the earlier settings file " + file().string() + " is not used, the defaults are: "
            + problem + "\n");
}

TEST_F(SaveMerge, LeftoversOfSavesCutShortAreRemovedAndTheLockIsTheOwners)
{
    // A process that has ended leaves its number free: a child that exits.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string ofGone = "~configtemp-" + std::to_string(gone) + "-3";
    const std::string ofLiving = "~configtemp-1-0"; // the first process lives as long as the system
    const std::vector<std::string> others = {"~configtemp", "~configtemp-x-1", "~configtemp-" + std::to_string(gone)};
    for (const std::string& name : others)
        writeFile(folder / name, "keep");
    writeFile(folder / ofGone, "half a save");
    writeFile(folder / ofLiving, "a save under way");
    fs::create_directory(folder / ("~configtemp-" + std::to_string(gone) + "-4")); // not a file: stays

    ScriptedPrompter answers;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
    editor.startUp();
    editor.setWord(1, 0x82F1);
    EXPECT_TRUE(editor.saveSettings());

    std::vector<std::string> left = temporaries(folder);
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = others;
    expected.push_back(ofLiving);
    expected.push_back("~configtemp-" + std::to_string(gone) + "-4");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);

    struct stat info {};
    ASSERT_EQ(::lstat((folder / SettingsFiles::kLockName).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
