// What a settings save asks of the system when calls are interrupted or fail,
// that it syncs the folder after the rename, and that it leaves no file open.
// The linker's --wrap sends the model's calls of open, write, fsync, rename
// and close through the functions below.

#include "configfile.h"
#include "editor.h"
#include "fakes.h"
#include "filebytes.h"
#include "rfm12bprofile.h"
#include "savelocks.h"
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

enum class Call { Write, FileSync, FolderSync, Rename, FolderOpen, TemporaryClose };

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
    case Call::TemporaryClose:
        return "close of the temporary file";
    }
    return "?";
}

// What the wrappers do: while `watching`, they log each call of fsync and
// rename (a folder sync with the folder's inode) and fail the next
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
int __real_close(int fd);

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

// A failed close gives the descriptor up all the same, as Linux's does: the
// file is closed first, and then the failure is reported.
int __wrap_close(int fd)
{
    bool temporary = false;
    if (injection.watching) {
        char name[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t length = ::readlink(link.c_str(), name, sizeof name - 1);
        temporary = length > 0 && std::string(name, static_cast<std::size_t>(length)).find("/~configtemp") != std::string::npos;
    }
    const int result = __real_close(fd);
    if (temporary && interrupt(Call::TemporaryClose))
        return -1;
    return result;
}
}

namespace {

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

TEST_F(SaveFaults, AFailedCloseOfTheTemporaryFileFailsTheSave)
{
    // The data is synced before the close: an interrupted close still saves,
    // any other failure keeps the old file and says why.
    const std::string path = (folder / "~global.cfg").string();
    const struct {
        int error;
        bool saved;
    } cases[] = {{EINTR, true}, {EIO, false}, {ENOSPC, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        const std::string old = readFile(path);
        const std::string bytes = "~Configuration:80D7 " + std::to_string(c.error) + "\r\n";
        injection.interrupted = Call::TemporaryClose;
        injection.interruptions = 1;
        injection.error = c.error;
        std::string error;
        EXPECT_EQ(save(bytes, error), c.saved) << error;
        EXPECT_EQ(injection.interruptions, 0) << "the temporary file was not closed";
        EXPECT_EQ(readFile(path), c.saved ? bytes : old);
        if (!c.saved) {
            const std::string temporary = (folder / "~configtemp-").string();
            EXPECT_EQ(error.rfind(temporary, 0), 0u) << error;
            const std::string reason = std::string(": ") + std::strerror(c.error);
            EXPECT_TRUE(error.size() > reason.size() && error.compare(error.size() - reason.size(), reason.size(), reason) == 0)
                << error;
        }
        EXPECT_TRUE(temporaries(folder).empty());
    }
}

std::size_t openDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST_F(SaveFaults, NoSaveLeavesAFileOpen)
{
    const std::string path = (folder / "~global.cfg").string();
    const struct {
        const char* name;
        Call call;
        int error;
        int failures; // 0: nothing fails
        SettingsFiles::SaveResult result;
    } cases[] = {
        {"nothing fails", Call::Write, 0, 0, SettingsFiles::SaveResult::Done},
        {"open of the folder", Call::FolderOpen, EMFILE, 1, SettingsFiles::SaveResult::Failed},
        {"write", Call::Write, ENOSPC, 1, SettingsFiles::SaveResult::Failed},
        {"fsync of the file", Call::FileSync, EIO, 1, SettingsFiles::SaveResult::Failed},
        {"close of the temporary file", Call::TemporaryClose, EIO, 1, SettingsFiles::SaveResult::Failed},
        {"rename", Call::Rename, EACCES, 1, SettingsFiles::SaveResult::Failed},
        {"fsync of the folder", Call::FolderSync, EIO, 1, SettingsFiles::SaveResult::DoneUnsynced},
        {"interrupted calls", Call::Write, EINTR, 3, SettingsFiles::SaveResult::Done},
    };
    const std::size_t before = openDescriptors();
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            injection.interrupted = c.call;
            injection.interruptions = c.failures;
            injection.error = c.error;
            injection.watching = true;
            std::string error;
            const auto result = SettingsFiles::replace(path, "~Configuration:80D7\r\n", error);
            injection.watching = false;
            EXPECT_EQ(result, c.result) << error;
            EXPECT_EQ(injection.interruptions, 0);
            EXPECT_EQ(openDescriptors(), before);
            EXPECT_TRUE(temporaries(folder).empty());
        }
    }

    // Saves that end before anything is written: the settings file is a
    // folder, and the folder is locked by another save.
    fs::remove(path);
    fs::create_directory(path);
    std::string error;
    EXPECT_EQ(SettingsFiles::replace(path, "~Configuration:80D7\r\n", error), SettingsFiles::SaveResult::Failed);
    EXPECT_EQ(openDescriptors(), before);
    fs::remove(path);

    {
        const HeldLock other(folder);
        const LockWait shortWait(std::chrono::milliseconds(30));
        EXPECT_EQ(SettingsFiles::replace(path, "~Configuration:80D7\r\n", error), SettingsFiles::SaveResult::Failed);
        EXPECT_EQ(error, "The file is busy: another program is saving it. It was left as it is.");
    }
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_TRUE(temporaries(folder).empty());
}

} // namespace
