// The settings document and the atomic save of ~global.cfg.

#include "configfile.h"
#include "editor.h"
#include "fakes.h"
#include "filebytes.h"
#include "rfm12bprofile.h"
#include "settingsfolder.h"
#include "savelocks.h"
#include "temporaries.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <functional>
#include <latch>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(ConfigFile, SplitsLinesAtCrLfLoneCrAndLoneLf)
{
    const ConfigFile file = ConfigFile::parse("title\r~A:1\r~B:2\n~C:3\r\n\r\nlast");
    EXPECT_EQ(file.lines(), (std::vector<std::string>{"title", "~A:1", "~B:2", "~C:3", "", "last"}));
    EXPECT_EQ(file.read("B"), "2");
    EXPECT_EQ(file.text(), "title\r\n~A:1\r\n~B:2\r\n~C:3\r\n\r\nlast\r\n");
}

TEST(ConfigFile, ReadsTheFirstOfDuplicateKeysAndWritesAllOfThem)
{
    ConfigFile file = ConfigFile::parse("~Key:first\r\nnote\r\n~Key:second\r\n");
    EXPECT_EQ(file.read("Key"), "first");
    file.write("Key", "new", "T - Config");
    EXPECT_EQ(file.text(), "~Key:new\r\nnote\r\n~Key:new\r\n");
}

// A load or save indexes only its own keys; every read and write must still
// give what the whole index gives, for its own keys, for keys of the same
// first letter and length as its own, and for any other key, also one that a
// write adds and a later write must find again.
TEST(ConfigFile, IndexingOnlySomeKeysChangesNoResult)
{
    const std::vector<std::string> wanted = {"Datarate", "Frequency", "CommentPrefix"};
    const std::string texts[] = {
        "Tarnwick - Config\r\n~Datarate:C623\r\n~Frequency:A640\r\n",
        "~Datarate:C623\r\nnote\r\n~Datarate:C611\r\n~Dataratf:1\r\n~Other:2\r\n~Other:3\r",
        "~DATARATE:1\n~Frequencyy:2\n~F:3\n~:4\n~NoColon\n~Frequency\n~CommentPrefix:a:b\n",
        "",
        "\r\n~Diagonal:9\r\n",
    };
    const std::string asked[] = {"Datarate", "Frequency", "CommentPrefix", "Dataratf", "Other", "Diagonal", "New",
        "DATARATE", "Frequencyy", "F", ""};
    for (const std::string& text : texts) {
        ConfigFile whole = ConfigFile::parse(text);
        ConfigFile some = ConfigFile::parse(text, wanted);
        for (const std::string& key : asked)
            EXPECT_EQ(some.read(key), whole.read(key)) << key << " in " << text;
        for (const std::string key : {"New", "Datarate", "Other", "New", "Dataratf", "Diagonal", "New"}) {
            whole.write(key, "v" + key, "T - Config");
            some.write(key, "v" + key, "T - Config");
            EXPECT_EQ(some.text(), whole.text()) << key << " written in " << text;
        }
        for (const std::string& key : asked)
            EXPECT_EQ(some.read(key), whole.read(key)) << key << " in " << text;
    }
}

TEST(ConfigFile, KeysAreExactAndValuesRunToTheLineEnd)
{
    ConfigFile file = ConfigFile::parse("~configuration:80D7\r\n~Prefix:a:b\r\n~NoColon\r\n~:empty key\r\n~Configurations:1\r\n");
    EXPECT_EQ(file.read("Configuration"), "");
    EXPECT_EQ(file.read("Prefix"), "a:b");
    EXPECT_EQ(file.read("NoColon"), "");
    EXPECT_EQ(file.read("~NoColon"), "");
    file.write("Configuration", "8008", "T - Config");
    EXPECT_EQ(file.lines().front(), "~configuration:80D7");
    EXPECT_EQ(file.lines().back(), "~Configuration:8008");
}

TEST(ConfigFile, TitleLineOnlyIntoAnEmptyFile)
{
    ConfigFile empty = ConfigFile::parse("");
    empty.write("A", "1", "Tarnwick - Config");
    empty.write("B", "2", "Tarnwick - Config");
    EXPECT_EQ(empty.text(), "Tarnwick - Config\r\n~A:1\r\n~B:2\r\n");

    ConfigFile untitled = ConfigFile::parse("~A:0");
    untitled.write("A", "1", "Tarnwick - Config");
    EXPECT_EQ(untitled.text(), "~A:1\r\n");

    // One empty line is not an empty file.
    ConfigFile blankLine = ConfigFile::parse("\r\n");
    blankLine.write("A", "1", "Tarnwick - Config");
    EXPECT_EQ(blankLine.text(), "\r\n~A:1\r\n");
}

TEST(ConfigFile, ReadsWindows1252WhereALineIsNoUtf8)
{
    // "\x80" is the euro sign and "\xE9" e-acute in Windows-1252; the second
    // line is valid UTF-8 and stays as it is.
    const ConfigFile file = ConfigFile::parse("~CommentPrefix:\x80\xE9\r\n~Other:\xC3\xA9\r\n");
    EXPECT_EQ(file.read("CommentPrefix"), "\xE2\x82\xAC\xC3\xA9");
    EXPECT_EQ(file.read("Other"), "\xC3\xA9");
}

TEST(ConfigFile, BinaryBytesAndLongLinesDoNotUpsetIt)
{
    std::string bytes(100000, 'x');
    bytes += std::string("\0\x01\xFF~Key:\0v", 9);
    const ConfigFile file = ConfigFile::parse(bytes);
    ASSERT_EQ(file.lines().size(), 1u);
    EXPECT_EQ(file.read("Key"), "");
    const ConfigFile second = ConfigFile::parse("junk\r" + std::string("~Key:\0v", 7));
    EXPECT_EQ(second.read("Key"), std::string("\0v", 2));
}

TEST(ConfigFile, OnlyWellFormedUtf8IsReadAsUtf8)
{
    // Overlong forms, surrogates and code points above U+10FFFF are no UTF-8:
    // such a line reads as Windows-1252 ("\xC3\xA0" a-grave, "\xE2\x82\xAC" the
    // euro sign, "\xC2\x90" the control character that 0x90 stands for).
    const std::string euro = "\xE2\x82\xAC";
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"overlong two-byte NUL", "\xC0\x80", "\xC3\x80" + euro},
        {"overlong three-byte NUL", "\xE0\x80\x80", "\xC3\xA0" + euro + euro},
        {"overlong three-byte U+07FF", "\xE0\x9F\xBF", "\xC3\xA0\xC5\xB8\xC2\xBF"},
        {"overlong four-byte NUL", "\xF0\x80\x80\x80", "\xC3\xB0" + euro + euro + euro},
        {"high surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0" + euro},
        {"low surrogate", "\xED\xBF\xBF", "\xC3\xAD\xC2\xBF\xC2\xBF"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90" + euro + euro},
        {"lead byte beyond F4", "\xF5\x80\x80\x80", "\xC3\xB5" + euro + euro + euro},
        {"U+0800, first three-byte point", "\xE0\xA0\x80", "\xE0\xA0\x80"},
        {"U+D7FF, last before the surrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"},
        {"U+E000, first after the surrogates", "\xEE\x80\x80", "\xEE\x80\x80"},
        {"U+10000, first four-byte point", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
        {"U+10FFFF, last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConfigFile::parse("~Key:" + c.bytes + "\r\n").read("Key"), c.text);
    }
}

TEST(ConfigFile, LinesItDoesNotWriteGoBackByteForByte)
{
    // A title in Windows-1252, free text that is no UTF-8, a key of someone
    // else's and a line ended by LF alone; only the written key changes.
    const std::string kept = "Caf\xE9 - Config\r\n"
                             "note \xE0\x80\x80 \xED\xA0\x80\r\n"
                             "~Other:\xFF\x80\r\n";
    ConfigFile file = ConfigFile::parse(kept + "~CommentPrefix:\x80\n~Last:\xC3\xA9");
    EXPECT_EQ(file.read("CommentPrefix"), "\xE2\x82\xAC");
    file.write("CommentPrefix", file.read("CommentPrefix"), "T - Config");
    EXPECT_EQ(file.text(), kept + "~CommentPrefix:\xE2\x82\xAC\r\n~Last:\xC3\xA9\r\n");
}

// A file parsed for the keys of one program reads and writes every key,
// wanted or not, as a file indexed for all of them does: random files of
// wanted keys, other keys, duplicates, near misses and free text.
TEST(ConfigFile, IndexingOnlyTheWantedKeysChangesNothing)
{
    const std::vector<std::string> wanted{"Configuration", "Datarate", "CommentPrefix"};
    const std::vector<std::string> pool{"Configuration", "Datarate", "CommentPrefix", "Other", "configuration",
        "Datarates", "", "Key:With"};
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        for (int n = static_cast<int>(random() % 12); n > 0; --n) {
            const std::string& key = pool[random() % pool.size()];
            bytes += random() % 4 == 0 ? "free text " + std::to_string(n) : "~" + key + ":" + std::to_string(random() % 100);
            bytes += random() % 3 == 0 ? "\n" : "\r\n";
        }
        ConfigFile all = ConfigFile::parse(bytes);
        ConfigFile some = ConfigFile::parse(bytes, wanted);
        for (const std::string& key : pool)
            ASSERT_EQ(some.read(key), all.read(key)) << bytes << " key " << key;
        for (int n = static_cast<int>(random() % 4); n > 0; --n) {
            const std::string& key = pool[random() % pool.size()];
            const std::string value = random() % 5 == 0 ? "a\r\nb" : std::to_string(random() % 100);
            all.write(key, value, "Title");
            some.write(key, value, "Title");
        }
        ASSERT_EQ(some.text(), all.text()) << bytes;
        for (const std::string& key : pool)
            ASSERT_EQ(some.read(key), all.read(key)) << bytes << " key " << key;
    }
}

TEST(ConfigFile, ALineBreakInAValueIsWrittenAsABlank)
{
    const struct {
        const char* value;
        const char* line;
    } cases[] = {
        {"a\r\nb", "~Key:a  b"},
        {"\r\n12", "~Key:  12"},
        {"x\ry", "~Key:x y"},
        {"x\ny\n", "~Key:x y "},
        {"\n", "~Key: "},
        {"a:b", "~Key:a:b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ConfigFile file = ConfigFile::parse("T - Config\r\n~Key:old\r\nnote\r\n");
        file.write("Key", c.value, "T - Config");
        file.write("New", c.value, "T - Config");
        const std::string value = std::string(c.line).substr(5);
        EXPECT_EQ(file.text(), "T - Config\r\n" + std::string(c.line) + "\r\nnote\r\n~New:" + value + "\r\n");
        const ConfigFile again = ConfigFile::parse(file.text());
        EXPECT_EQ(again.read("Key"), value);
        EXPECT_EQ(again.read("New"), value);
    }
}

// Answers Yes to every question unless a test says otherwise.
struct Answers : ScriptedPrompter {
    Answers() { otherwise = true; }
};

// Starts Tarnwick on `folder`, sets the Power Management word and saves at Exit.
bool saveWithWord(const fs::path& folder, int word, ScriptedPrompter& answers)
{
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
    editor.startUp();
    editor.setWord(1, word);
    editor.refreshAll();
    answers.answers = {true};
    return editor.close();
}

class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::mt19937_64 random{std::random_device{}()};
        folder = fs::temp_directory_path() / ("settings-test-" + std::to_string(random()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    fs::path folder;
    fs::path file() const { return folder / "~global.cfg"; }
};

TEST_F(SettingsFolder, SaveFromScratchAndLoadBack)
{
    Answers answers;
    NoClipboard clipboard;
    EXPECT_TRUE(saveWithWord(folder, 0x82F1, answers));
    const std::string saved = readFile(file());
    const std::string head = "Tarnwick - Config\r\n~Configuration:8008\r\n~PowerManagement:82F1\r\n";
    EXPECT_EQ(saved.substr(0, head.size()), head);
    EXPECT_TRUE(temporaries(folder).empty());

    Editor again(rfm12bProfile(), answers, clipboard, folder.string());
    again.startUp();
    EXPECT_EQ(again.word(1), 0x82F1);
}

TEST_F(SettingsFolder, TheProgramsFolderKeepsTheSettingsOnlyWhereTheUserMayWriteOutsideTheInstallFolder)
{
    // Root may write into a folder without write bits, so the folders that no
    // user can write into are ones that cannot hold files at all; a folder
    // without write bits counts only for other users. The install folders
    // (/usr/bin for the package) are writable here, as /usr/bin is for root.
    const fs::path user = folder / "config" / "rfm-tools";
    const fs::path installed = folder / "usr" / "bin";
    fs::create_directories(folder / "bin");
    fs::create_directories(installed);
    fs::create_directories(folder / "usr" / "lib");
    fs::create_directory_symlink(installed, folder / "bin-link");
    fs::create_directory_symlink(folder / "bin", folder / "copy-link");
    writeFile(folder / "file", "");
    const std::vector<std::string> none;
    const std::vector<std::string> system = {(folder / "local" / "bin").string(), installed.string()};
    struct Case {
        const char* name;
        fs::path program;
        std::vector<std::string> installs;
        fs::path user;
        fs::path expected;
    };
    std::vector<Case> cases = {
        {"writable folder of the program", folder / "bin", none, user, folder / "bin"},
        {"folder that does not exist", folder / "gone", none, user, user},
        {"a file, not a folder", folder / "file", none, user, user},
        {"a path through a file", folder / "file" / "bin", none, user, user},
        {"no folder of the program known", "", none, user, user},
        {"no configuration folder either", folder / "gone", none, "", folder / "gone"},
        {"the install folder, writable", installed, system, user, user},
        {"the install folder reached through a link", folder / "bin-link", system, user, user},
        {"the install folder named through a link", installed, {(folder / "bin-link").string()}, user, user},
        {"the install folder spelled with a dot-dot", folder / "usr" / "lib" / ".." / "bin", system, user, user},
        {"the install folder without a configuration folder", installed, system, "", ""},
        {"a copy of the programs elsewhere", folder / "bin", system, user, folder / "bin"},
        {"a link to a copy of the programs", folder / "copy-link", system, user, folder / "copy-link"},
        {"an install folder that is not installed", folder / "bin", {(folder / "opt" / "bin").string()}, user,
            folder / "bin"},
        {"an empty install folder name", folder / "bin", {""}, user, folder / "bin"},
    };
    if (::geteuid() != 0) {
        fs::create_directories(folder / "read-only");
        fs::permissions(folder / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({"folder without write rights", folder / "read-only", none, user, user});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsFiles::chooseFolder(c.program.string(), c.installs, c.user.string()), c.expected.string());
    }
    EXPECT_FALSE(fs::exists(user)) << "choosing a folder creates nothing";
}

TEST_F(SettingsFolder, TheFirstSaveCreatesTheConfigurationFolderForTheUserAlone)
{
    const fs::path user = folder / "config" / "rfm-tools";
    Answers answers;
    NoClipboard clipboard;
    EXPECT_TRUE(saveWithWord(user, 0x82F1, answers));
    EXPECT_TRUE(answers.notices.empty());
    for (const fs::path& created : {folder / "config", user})
        EXPECT_EQ(fs::status(created).permissions() & fs::perms::all, fs::perms::owner_all) << created;
    Editor again(rfm12bProfile(), answers, clipboard, user.string());
    again.startUp();
    EXPECT_EQ(again.word(1), 0x82F1);
}

TEST_F(SettingsFolder, AConfigurationFolderThatCannotBeMadeGivesTheMessage)
{
    writeFile(folder / "file", "");
    const fs::path user = folder / "file" / "rfm-tools";
    Answers answers;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), answers, clipboard, user.string());
    editor.startUp();
    EXPECT_FALSE(editor.close());
    ASSERT_EQ(answers.notices.size(), 1u);
    EXPECT_EQ(answers.notices[0].rfind("The settings could not be saved to " + (user / "~global.cfg").string(), 0), 0u)
        << answers.notices[0];
    EXPECT_EQ(readFile(folder / "file"), "");
}

TEST_F(SettingsFolder, AWordThatIsNoUtf8LoadsAsItsWindows1252Text)
{
    // E0 80 80 is an overlong form: the same word as the text a-grave, euro,
    // euro in UTF-8.
    Answers answers;
    NoClipboard clipboard;
    for (const std::string value : {"\xE0\x80\x80", "\xC3\xA0\xE2\x82\xAC\xE2\x82\xAC"}) {
        SCOPED_TRACE(value);
        writeFile(file(), "~Configuration:" + value + "\r\n");
        Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
        editor.startUp();
        EXPECT_EQ(editor.word(0), 0x80D9);
    }
}

TEST_F(SettingsFolder, LineBreaksPastedIntoFieldsAddNoLines)
{
    Answers answers;
    NoClipboard clipboard;
    {
        Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
        editor.startUp();
        editor.pasteText("txtCommentPrefix", "a\r\nb");
        // Left uncommitted: closing commits it first, as leaving it would.
        editor.pasteText("txtConfiguration", "\r\n12");
        // A field holds no line break: the paste made it a blank.
        ASSERT_EQ(editor.controls().text("txtConfiguration"), " 12");
        EXPECT_TRUE(editor.close());
    }
    const ConfigFile saved = ConfigFile::parse(readFile(file()));
    EXPECT_EQ(saved.lines().size(), 20u);
    EXPECT_EQ(saved.lines()[1], "~Configuration:8012");
    EXPECT_EQ(saved.lines()[15], "~CommentPrefix:a b");

    Editor again(rfm12bProfile(), answers, clipboard, folder.string());
    again.startUp();
    EXPECT_EQ(again.word(0), 0x8012);
    EXPECT_EQ(again.controls().text("txtCommentPrefix"), "a b");
}

TEST_F(SettingsFolder, WhatIsNamedLikeTheTemporaryFileIsLeftAlone)
{
    // Each save writes a temporary file of a name of its own: a folder, a
    // link or a file called "~configtemp" (a leftover of an older version)
    // is somebody else's and stays as it is, and the save goes on.
    const fs::path temp = folder / "~configtemp";
    const fs::path elsewhere = folder / "precious.txt";
    const struct {
        const char* name;
        std::function<void()> make;
        std::function<void()> check;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(temp); }, [&] { EXPECT_TRUE(fs::is_directory(fs::symlink_status(temp))); }},
        {"a link to another file",
            [&] {
                writeFile(elsewhere, "keep me");
                fs::create_symlink(elsewhere, temp);
            },
            [&] {
                EXPECT_EQ(fs::read_symlink(temp), elsewhere);
                EXPECT_EQ(readFile(elsewhere), "keep me");
            }},
        {"a file", [&] { writeFile(temp, "keep me"); }, [&] { EXPECT_EQ(readFile(temp), "keep me"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(temp);
        fs::remove(file());
        c.make();
        ScriptedPrompter answers;
        EXPECT_TRUE(saveWithWord(folder, 0x82F1, answers));
        EXPECT_TRUE(answers.notices.empty());
        EXPECT_EQ(ConfigFile::parse(readFile(file())).read("PowerManagement"), "82F1");
        c.check();
        EXPECT_EQ(temporaries(folder), std::vector<std::string>{"~configtemp"});
    }
}

TEST_F(SettingsFolder, AReadOnlyFolderGivesTheMessageAndLosesNothing)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const std::string old = "~Configuration:80D7\r\n";
    writeFile(file(), old);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    Answers answers;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
    editor.startUp();
    EXPECT_FALSE(editor.close());
    ASSERT_EQ(answers.notices.size(), 1u);
    EXPECT_EQ(readFile(file()), old);
}

TEST_F(SettingsFolder, AnUnreadableSettingsPathStartsWithTheDefaults)
{
    // A folder where the file should be: start-up reads nothing and says nothing.
    fs::create_directory(file());
    Answers answers;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
    editor.startUp();
    EXPECT_EQ(editor.word(0), 0x8008);
    EXPECT_TRUE(answers.notices.empty());
    EXPECT_FALSE(editor.close());
    EXPECT_EQ(answers.notices.size(), 1u);
    EXPECT_TRUE(fs::is_directory(file()));
}

// What lstat says of a path, to show that it was left alone.
std::string fileIdentity(const fs::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return "missing";
    const std::string identity = std::to_string(info.st_ino) + " mode " + std::to_string(info.st_mode);
    // The test's own writer touches a FIFO's times whenever it serves a line.
    if (S_ISFIFO(info.st_mode))
        return identity;
    return identity + " size " + std::to_string(info.st_size) + " changed " + std::to_string(info.st_mtim.tv_sec) + "."
        + std::to_string(info.st_mtim.tv_nsec);
}

// While it lives, whoever opens the FIFO for reading gets one settings line, so
// that a reader that waits for a writer is served and shows what it read
// instead of waiting for ever. On a path that is no FIFO it does nothing.
class FifoWriter {
public:
    explicit FifoWriter(const fs::path& fifo)
    {
        if (!fs::is_fifo(fs::symlink_status(fifo)))
            return;
        // A reader that closes before the line is written must not end the
        // test with SIGPIPE.
        oldPipeAction_ = std::signal(SIGPIPE, SIG_IGN);
        thread_ = std::thread([this, fifo] { serve(fifo); });
    }
    ~FifoWriter()
    {
        done_ = true;
        if (!thread_.joinable())
            return;
        thread_.join();
        std::signal(SIGPIPE, oldPipeAction_);
    }

private:
    void serve(const fs::path& fifo)
    {
        while (!done_) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                const std::string line = "~Configuration:80D7\r\n";
                // A reader that has closed again gets nothing (EPIPE).
                [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::atomic<bool> done_{false};
    void (*oldPipeAction_)(int) = SIG_DFL;
    std::thread thread_;
};

constexpr off_t kLargestSettingsFile = 16 << 20;

// A file that starts with a settings line and is filled up with NULs to `size`.
void makeFileOfSize(const fs::path& path, off_t size)
{
    writeFile(path, "~Configuration:80D7\r\n");
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

TEST_F(SettingsFolder, ASpecialOrHugeFileIsNeitherReadNorReplaced)
{
    const std::string unreadable = "The file could not be read: ";
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;
    } cases[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
            unreadable + "it is not a regular file. It was left as it is."},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
            unreadable + "it is not a regular file. It was left as it is."},
        {"folder", [](const fs::path& p) { fs::create_directory(p); },
            unreadable + "it is not a regular file. It was left as it is."},
        {"file one byte beyond 16 MiB", [](const fs::path& p) { makeFileOfSize(p, kLargestSettingsFile + 1); },
            unreadable + "it is larger than 16 MiB. It was left as it is."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file());
        c.make(file());
        const std::string before = fileIdentity(file());
        Answers answers;
        NoClipboard clipboard;
        {
            FifoWriter writer(file());
            Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
            editor.startUp();
            EXPECT_EQ(editor.word(0), 0x8008);
            EXPECT_TRUE(answers.notices.empty());
            EXPECT_FALSE(editor.close());
        }
        EXPECT_EQ(answers.notices, std::vector<std::string>{"The settings could not be saved to " + file().string() + "\r\n" + c.reason});
        EXPECT_EQ(fileIdentity(file()), before);
        EXPECT_TRUE(temporaries(folder).empty());
    }
}

TEST_F(SettingsFolder, AFileOf16MiBIsStillRead)
{
    makeFileOfSize(file(), kLargestSettingsFile);
    Answers answers;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
    editor.startUp();
    EXPECT_EQ(editor.word(0), 0x80D7);
}

mode_t modeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Saves the settings of a fresh session with one changed word, answering Yes.
TEST_F(SettingsFolder, ASaveKeepsTheModeOfTheFile)
{
    for (const mode_t mode : {0600, 0640, 0666, 0604, 0755}) {
        SCOPED_TRACE(::testing::Message() << "mode 0" << std::oct << mode);
        writeFile(file(), "~PowerManagement:8208\r\n");
        ASSERT_EQ(::chmod(file().c_str(), mode), 0);
        ScriptedPrompter answers;
        EXPECT_TRUE(saveWithWord(folder, 0x82F1, answers));
        EXPECT_EQ(modeOf(file()), mode);
        EXPECT_EQ(ConfigFile::parse(readFile(file())).read("PowerManagement"), "82F1");
    }
}

TEST_F(SettingsFolder, AFileWithoutWriteBitForItsOwnerIsNotReplaced)
{
    // Whoever runs the program, root included: a file whose owner may not
    // write it counts as read-only, the save fails and the file stays.
    const std::string old = "Tarnwick - Config\r\n~PowerManagement:8208\r\n";
    for (const mode_t mode : {0444, 0400, 0464, 0066}) {
        SCOPED_TRACE(::testing::Message() << "mode 0" << std::oct << mode);
        fs::remove(file());
        writeFile(file(), old);
        ASSERT_EQ(::chmod(file().c_str(), mode), 0);
        const std::string before = fileIdentity(file());
        ScriptedPrompter answers;
        EXPECT_FALSE(saveWithWord(folder, 0x82F1, answers));
        // Its owner may not even read a file of mode 0066; only root reads it
        // and then finds it read-only.
        const bool unreadable = (mode & S_IRUSR) == 0 && ::geteuid() != 0;
        EXPECT_EQ(answers.notices, std::vector<std::string>{"The settings could not be saved to " + file().string()
                                       + (unreadable ? "\r\nPermission denied" : "\r\nThe file is read-only. It was left as it is.")});
        EXPECT_EQ(fileIdentity(file()), before);
        ASSERT_EQ(::chmod(file().c_str(), 0600), 0);
        EXPECT_EQ(readFile(file()), old);
        EXPECT_TRUE(temporaries(folder).empty());
    }
}

TEST_F(SettingsFolder, ASaveWritesThroughASymbolicLinkIntoItsTarget)
{
    // The link stays; its target gets the new words, written beside it.
    const fs::path other = folder / "other";
    const struct {
        const char* name;
        fs::path link;   // what ~global.cfg points to
        fs::path target; // the file that is finally written
        fs::path extraLink{}; // a second link in the chain, to the target
    } cases[] = {
        {"relative link into a subfolder", "other/real.cfg", other / "real.cfg"},
        {"absolute link", other / "real.cfg", other / "real.cfg"},
        {"chain of two links", "other/step", other / "real.cfg", other / "step"},
        {"dangling link: the target is created", "other/new.cfg", other / "new.cfg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(other);
        fs::remove(file());
        fs::create_directories(other);
        if (c.target.filename() != "new.cfg") {
            writeFile(c.target, "~PowerManagement:8208\r\nnote\r\n");
            ASSERT_EQ(::chmod(c.target.c_str(), 0600), 0);
        }
        if (!c.extraLink.empty())
            fs::create_symlink("real.cfg", c.extraLink);
        fs::create_symlink(c.link, file());

        ScriptedPrompter answers;
        EXPECT_TRUE(saveWithWord(folder, 0x82F1, answers));
        EXPECT_TRUE(answers.notices.empty());
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
        if (!c.extraLink.empty()) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(c.extraLink)));
        }
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(c.target)));
        const ConfigFile saved = ConfigFile::parse(readFile(c.target));
        EXPECT_EQ(saved.read("PowerManagement"), "82F1");
        if (c.target.filename() != "new.cfg") {
            EXPECT_EQ(saved.lines().at(1), "note");
            EXPECT_EQ(modeOf(c.target), 0600u);
        }
        EXPECT_TRUE(temporaries(folder).empty());
        EXPECT_TRUE(temporaries(other).empty());
    }
}

TEST_F(SettingsFolder, ALinkToAFileNamedLikeTheTemporaryFileIsSavedThrough)
{
    // No save writes into that name, so the file is replaced as any other
    // target of a link.
    writeFile(folder / "~configtemp", "~PowerManagement:8208\r\nnote\r\n");
    fs::create_symlink("~configtemp", file());
    ScriptedPrompter answers;
    EXPECT_TRUE(saveWithWord(folder, 0x82F1, answers));
    EXPECT_TRUE(answers.notices.empty());
    const ConfigFile saved = ConfigFile::parse(readFile(folder / "~configtemp"));
    EXPECT_EQ(saved.read("PowerManagement"), "82F1");
    EXPECT_EQ(saved.lines().at(1), "note");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
}

TEST_F(SettingsFolder, AnInstalledProgramHasAFileOfItsOwnThatStartsFromTheSharedOne)
{
    const fs::path user = folder / "config" / "rfm-tools";
    const fs::path installed = folder / "usr" / "bin";
    fs::create_directories(folder / "bin");
    fs::create_directories(installed);
    fs::create_directory_symlink(installed, folder / "bin-link");
    const std::vector<std::string> system = {installed.string()};
    const std::string shared = (user / "~global.cfg").string();
    const struct {
        const char* name;
        fs::path program;
        fs::path user;
        const char* title;
        SettingsPlace expected;
    } cases[] = {
        {"installed", installed, user, "Tarnwick", {(user / "Tarnwick" / "~global.cfg").string(), shared}},
        {"another program installed beside it", installed, user, "Orvanne",
            {(user / "Orvanne" / "~global.cfg").string(), shared}},
        {"installed, reached through a link", folder / "bin-link", user, "Tarnwick",
            {(user / "Tarnwick" / "~global.cfg").string(), shared}},
        {"installed, without a configuration folder", installed, "", "Tarnwick", {"", ""}},
        {"a folder of programs the user may write to", folder / "bin", user, "Tarnwick",
            {(folder / "bin" / "~global.cfg").string(), ""}},
        {"a folder that is not there, not installed", folder / "gone", user, "Tarnwick", {shared, ""}},
        {"no folder of the program known", "", user, "Tarnwick", {shared, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsPlace place = SettingsFiles::choosePlace(c.program.string(), system, c.user.string(), c.title);
        EXPECT_EQ(place.file, c.expected.file);
        EXPECT_EQ(place.seed, c.expected.seed);
    }
    EXPECT_FALSE(fs::exists(folder / "config")) << "choosing a place creates nothing";
}

TEST_F(SettingsFolder, TheOwnFileStartsOnceFromTheSharedFile)
{
    // The shared file of older versions holds a word, a line of someone
    // else's in Windows-1252 and a key of another program; the copy takes it
    // byte for byte and the shared file stays as it is.
    const fs::path user = folder / "config" / "rfm-tools";
    const SettingsPlace place = {(user / "Tarnwick" / "~global.cfg").string(), (user / "~global.cfg").string()};
    const std::string shared = "Orvanne - Config\r\n~PowerManagement:82A1\r\nfree \xE9 text\r\n~RXControl:C0C1\r\n";
    const std::string own = "Tarnwick - Config\r\n~PowerManagement:82B2\r\n";
    const struct {
        const char* name;
        std::optional<std::string> shared;
        std::optional<std::string> own;
        bool ownFolderBlocked; // a file stands where the program's folder would be made
        int word;              // the Power Management word after the start
        std::optional<std::string> ownAfter;
    } cases[] = {
        {"shared file only: copied", shared, std::nullopt, false, 0x82A1, shared},
        {"own file there: the shared one is not read", shared, own, false, 0x82B2, own},
        {"own file only", std::nullopt, own, false, 0x82B2, own},
        {"neither: nothing is written at start", std::nullopt, std::nullopt, false, 0x8208, std::nullopt},
        {"the copy cannot be written: the shared file is read", shared, std::nullopt, true, 0x82A1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder / "config");
        fs::create_directories(user);
        if (c.shared)
            writeFile(place.seed, *c.shared);
        if (c.own) {
            fs::create_directories(user / "Tarnwick");
            writeFile(place.file, *c.own);
        }
        if (c.ownFolderBlocked)
            writeFile(user / "Tarnwick", "");
        Answers answers;
        NoClipboard clipboard;
        Editor editor(rfm12bProfile(), answers, clipboard, place);
        editor.startUp();
        EXPECT_EQ(editor.word(1), c.word);
        EXPECT_TRUE(answers.notices.empty());
        if (c.ownAfter) {
            EXPECT_EQ(readFile(place.file), *c.ownAfter);
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(place.file)));
        }
        if (c.shared) {
            EXPECT_EQ(readFile(place.seed), *c.shared);
        } else {
            EXPECT_FALSE(fs::exists(place.seed));
        }
        if (c.ownFolderBlocked) {
            EXPECT_EQ(readFile(user / "Tarnwick"), "");
        } else if (c.ownAfter && !c.own) {
            EXPECT_EQ(fs::status(user / "Tarnwick").permissions() & fs::perms::all, fs::perms::owner_all);
        }
        EXPECT_TRUE(temporaries(user).empty());
    }
}

TEST_F(SettingsFolder, TheCopyOfTheSharedFileIsMadeOnlyOnce)
{
    const fs::path user = folder / "config" / "rfm-tools";
    const SettingsPlace place = {(user / "Tarnwick" / "~global.cfg").string(), (user / "~global.cfg").string()};
    fs::create_directories(user);
    writeFile(place.seed, "~PowerManagement:82A1\r\n");
    Answers answers;
    NoClipboard clipboard;
    {
        Editor first(rfm12bProfile(), answers, clipboard, place);
        first.startUp();
        first.setWord(1, 0x82F1);
        first.refreshAll();
        EXPECT_TRUE(first.close());
    }
    // Another program (or an older version) changes the shared file later.
    writeFile(place.seed, "~PowerManagement:82C3\r\n");
    Editor again(rfm12bProfile(), answers, clipboard, place);
    again.startUp();
    EXPECT_EQ(again.word(1), 0x82F1);
    EXPECT_EQ(readFile(place.seed), "~PowerManagement:82C3\r\n");
    EXPECT_EQ(ConfigFile::parse(readFile(place.file)).read("PowerManagement"), "82F1");
    EXPECT_TRUE(answers.notices.empty());
}

std::string hexWord(int word)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(word));
    return text;
}

TEST_F(SettingsFolder, TwoSavesAtOnceLoseNothing)
{
    // The window saves its words while another program writes a key of its
    // own into the same file, both at the same moment, round after round:
    // each save builds on the other's file.
    Answers answers;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
    editor.startUp();
    const auto otherProgram = [this](int round, std::string& error) {
        return SettingsFiles::update(
            file().string(),
            [round](std::string bytes) {
                ConfigFile other = ConfigFile::parse(std::move(bytes));
                other.write("Round", std::to_string(round), "Other - Config");
                return other.text();
            },
            error);
    };
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const int word = 0x8200 | (round & 0xFF);
        editor.setWord(1, word);
        editor.refreshAll();
        std::latch start(2);
        bool saved = false;
        auto result = SettingsFiles::SaveResult::Failed;
        std::string error;
        std::thread window([&] {
            start.arrive_and_wait();
            saved = editor.saveSettings();
        });
        std::thread other([&] {
            start.arrive_and_wait();
            result = otherProgram(round, error);
        });
        window.join();
        other.join();
        EXPECT_TRUE(saved);
        EXPECT_EQ(result, SettingsFiles::SaveResult::Done) << error;
        const ConfigFile after = ConfigFile::parse(readFile(file()));
        EXPECT_EQ(after.read("PowerManagement"), hexWord(word));
        EXPECT_EQ(after.read("Round"), std::to_string(round));
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(answers.notices.empty());
    EXPECT_TRUE(temporaries(folder).empty());
}

TEST_F(SettingsFolder, ASaveWaitsWhileAnotherSaveHoldsTheFile)
{
    writeFile(file(), "~Round:1\r\n");
    HeldLock other(folder);
    const auto begin = std::chrono::steady_clock::now();
    std::thread ending([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        other.release();
    });
    Answers answers;
    const bool saved = saveWithWord(folder, 0x82F1, answers);
    const auto waited = std::chrono::steady_clock::now() - begin;
    ending.join();
    EXPECT_TRUE(saved);
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_TRUE(answers.notices.empty());
    const ConfigFile after = ConfigFile::parse(readFile(file()));
    EXPECT_EQ(after.read("PowerManagement"), "82F1");
    EXPECT_EQ(after.read("Round"), "1");
}

TEST_F(SettingsFolder, ASaveThatCannotHaveTheFileSaysItIsBusyAndKeepsTheWindowOpen)
{
    const std::string old = "Tarnwick - Config\r\n~PowerManagement:8208\r\n";
    writeFile(file(), old);
    const LockWait shortWait(std::chrono::milliseconds(300));
    HeldLock other(folder);
    Answers answers;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
    editor.startUp();
    editor.setWord(1, 0x82F1);
    editor.refreshAll();
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(editor.close());
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(300));
    EXPECT_FALSE(editor.closed());
    EXPECT_EQ(answers.notices, std::vector<std::string>{"The settings could not be saved to " + file().string()
                                   + "\r\nThe file is busy: another program is saving it. It was left as it is."});
    EXPECT_EQ(readFile(file()), old);
    EXPECT_TRUE(temporaries(folder).empty());

    // Once the other save is over, the user closes again and it saves.
    other.release();
    EXPECT_TRUE(editor.close());
    EXPECT_EQ(ConfigFile::parse(readFile(file())).read("PowerManagement"), "82F1");
}

} // namespace
