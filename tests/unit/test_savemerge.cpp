// Two sessions of one settings file: a save writes what its session changed
// and keeps what others saved since it loaded the file; a key changed on both
// sides is asked about in the window, kept from the file by an import unless
// --force. Also the leftovers of saves cut short, and the lock's file.

#include "configfile.h"
#include "editor.h"
#include "fakes.h"
#include "rfm12bprofile.h"
#include "settingsmerge.h"
#include "temporaries.h"
#include "terminal.h"

#include <gtest/gtest.h>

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

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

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
        {"nobody changed it: the file's text stays as it is", "C623", "c623", Outcome::Keep},
        {"changed in the file only", "C623", "C606", Outcome::Keep},
        {"changed here only", "C647", "c623", Outcome::Write},
        {"changed on both sides to the same word", "C606", "C606", Outcome::Write},
        {"changed on both sides to different words", "C647", "C606", Outcome::Conflict},
        {"the file has lost the key", "C623", "", Outcome::Write},
        {"the file has lost the key, changed here", "C647", "", Outcome::Write},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsMerge::decide(base, c.mine, c.fileNow), c.outcome);
    }
    // A key the file had no line for at the load: another program's new line
    // is a change of the file.
    EXPECT_EQ(SettingsMerge::decide({"", "C623"}, "C647", "C606"), Outcome::Conflict);
    EXPECT_EQ(SettingsMerge::decide({"", "C623"}, "C623", "C606"), Outcome::Keep);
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

} // namespace
