// What a settings save asks of the system when calls are interrupted or fail,
// and that it syncs the folder after the rename. The linker's --wrap sends the
// model's calls of open, write, fsync and rename through the functions below.

#include "configfile.h"
#include "editor.h"
#include "fakes.h"
#include "rfm12bprofile.h"
#include "temporaries.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Call { Write, FileSync, FolderSync, Rename, FolderOpen };

const char* callName(Call call)
{
    switch (call) {
    case Call::Write:
        return "write";
    case Call::FileSync:
        return "fsync of the file";
    case Call::FolderSync:
        return "fsync of the folder";
    case Call::Rename:
        return "rename";
    case Call::FolderOpen:
        return "open of the folder";
    }
    return "?";
}

// What the wrappers do: while `watching`, they log each call of write, fsync
// and rename (a folder sync with the folder's inode) and fail the next
// `interruptions` calls of kind `interrupted` with `error`.
struct Injection {
    bool watching = false;
    Call interrupted = Call::Write;
    int interruptions = 0;
    int error = EINTR;
    std::vector<std::string> log;
};
Injection injection;

bool interrupt(Call call)
{
    if (!injection.watching || call != injection.interrupted || injection.interruptions == 0)
        return false;
    --injection.interruptions;
    errno = injection.error;
    return true;
}

} // namespace

extern "C" {
int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    if ((flags & O_DIRECTORY) != 0 && interrupt(Call::FolderOpen))
        return -1;
    return __real_open(path, flags, mode);
}

ssize_t __wrap_write(int fd, const void* data, size_t size)
{
    if (interrupt(Call::Write))
        return -1;
    return __real_write(fd, data, size);
}

int __wrap_fsync(int fd)
{
    struct stat info {};
    const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    if (injection.watching)
        injection.log.push_back(folder ? "fsync folder " + std::to_string(info.st_ino) : "fsync file");
    if (interrupt(folder ? Call::FolderSync : Call::FileSync))
        return -1;
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to)
{
    if (injection.watching)
        injection.log.push_back("rename");
    if (interrupt(Call::Rename))
        return -1;
    return __real_rename(from, to);
}
}

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string inodeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return std::to_string(info.st_ino);
}

class SaveFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::mt19937_64 random{std::random_device{}()};
        folder = fs::temp_directory_path() / ("save-faults-" + std::to_string(random()));
        fs::create_directories(folder);
        std::ofstream(folder / "~global.cfg", std::ios::binary) << "~Configuration:8008\r\n";
    }
    void TearDown() override
    {
        injection = Injection{};
        fs::remove_all(folder);
    }

    // Saves with the wrappers watching and gives whether it worked.
    bool save(const std::string& bytes, std::string& error)
    {
        injection.watching = true;
        const auto saved = SettingsFiles::replace((folder / "~global.cfg").string(), bytes, error);
        injection.watching = false;
        return saved == SettingsFiles::SaveResult::Done;
    }

    fs::path folder;
};

TEST_F(SaveFaults, InterruptedCallsAreMadeAgain)
{
    for (const Call call : {Call::Write, Call::FileSync, Call::Rename, Call::FolderSync, Call::FolderOpen}) {
        SCOPED_TRACE(callName(call));
        injection.interrupted = call;
        injection.interruptions = 3;
        const std::string bytes = std::string("~Configuration:80D7 ") + callName(call) + "\r\n";
        std::string error;
        EXPECT_TRUE(save(bytes, error)) << error;
        EXPECT_EQ(injection.interruptions, 0) << "the call was not made";
        EXPECT_EQ(readFile(folder / "~global.cfg"), bytes);
        EXPECT_TRUE(temporaries(folder).empty());
    }
}

TEST_F(SaveFaults, TheFolderOfTheFileIsSyncedAfterTheRename)
{
    // Through a link the folder that gets the new entry is the target's.
    fs::create_directory(folder / "other");
    std::ofstream(folder / "other" / "real.cfg", std::ios::binary) << "~Configuration:8008\r\n";
    const struct {
        const char* name;
        const char* link; // what ~global.cfg becomes, or nothing
        fs::path syncedFolder;
    } cases[] = {
        {"plain file", nullptr, folder},
        {"link into another folder", "other/real.cfg", folder / "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.link != nullptr) {
            fs::remove(folder / "~global.cfg");
            fs::create_symlink(c.link, folder / "~global.cfg");
        }
        injection.log.clear();
        std::string error;
        EXPECT_TRUE(save("~Configuration:80D7\r\n", error)) << error;
        EXPECT_EQ(injection.log,
            (std::vector<std::string>{"fsync file", "rename", "fsync folder " + inodeOf(c.syncedFolder)}));
    }
}

// The window's close with Yes to "Save settings ?", the Power Management
// word changed, while the wrappers fail one call of kind `call` with `error`.
struct ClosedWindow {
    bool closed = false;
    std::vector<std::string> notices;
};

ClosedWindow closeWithFailure(const fs::path& folder, Call call, int error)
{
    ScriptedPrompter answers;
    answers.otherwise = true;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), answers, clipboard, folder.string());
    editor.startUp();
    editor.setWord(1, 0x82F1);
    editor.refreshAll();
    injection.interrupted = call;
    injection.interruptions = 1;
    injection.error = error;
    injection.watching = true;
    ClosedWindow result;
    result.closed = editor.close();
    injection.watching = false;
    result.notices = answers.notices;
    return result;
}

TEST_F(SaveFaults, AFolderThatCannotBeSyncedAfterTheRenameStillCountsAsSaved)
{
    // The new file is in place: the user is told that, and why the folder is
    // not synced, and the window closes.
    const std::string path = (folder / "~global.cfg").string();
    const ClosedWindow window = closeWithFailure(folder, Call::FolderSync, EIO);
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(window.notices, std::vector<std::string>{"The settings were saved to " + path
                                  + "\r\nThe new file is in place, but its folder could not be synced: "
                                  + std::strerror(EIO)});
    EXPECT_EQ(ConfigFile::parse(readFile(path)).read("PowerManagement"), "82F1");
    EXPECT_TRUE(temporaries(folder).empty());
}

TEST_F(SaveFaults, AFolderThatCannotBeOpenedSavesNothing)
{
    // The folder is opened before anything is written, for its lock and for
    // its sync: a save that cannot open it leaves the old file and says so.
    const std::string path = (folder / "~global.cfg").string();
    const std::string old = readFile(path);
    for (const int error : {EACCES, EMFILE}) {
        SCOPED_TRACE(std::strerror(error));
        const ClosedWindow window = closeWithFailure(folder, Call::FolderOpen, error);
        EXPECT_FALSE(window.closed);
        EXPECT_EQ(window.notices, std::vector<std::string>{"The settings could not be saved to " + path + "\r\n"
                                      + folder.string() + ": " + std::strerror(error)});
        EXPECT_EQ(readFile(path), old);
        EXPECT_TRUE(temporaries(folder).empty());
    }
}

} // namespace
