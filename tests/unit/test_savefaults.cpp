// What a settings save asks of the system when calls are interrupted, and
// that it syncs the folder after the rename. The linker's --wrap sends the
// model's calls of write, fsync and rename through the functions below.

#include "configfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Call { Write, FileSync, FolderSync, Rename };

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
    }
    return "?";
}

// What the wrappers do: while `watching`, they log each call (a folder sync
// with the folder's inode) and fail the next `interruptions` calls of kind
// `interrupted` with EINTR.
struct Injection {
    bool watching = false;
    Call interrupted = Call::Write;
    int interruptions = 0;
    std::vector<std::string> log;
};
Injection injection;

bool interrupt(Call call)
{
    if (!injection.watching || call != injection.interrupted || injection.interruptions == 0)
        return false;
    --injection.interruptions;
    errno = EINTR;
    return true;
}

} // namespace

extern "C" {
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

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
        const bool saved = SettingsFiles::replace(folder.string(), bytes, error);
        injection.watching = false;
        return saved;
    }

    fs::path folder;
};

TEST_F(SaveFaults, InterruptedCallsAreMadeAgain)
{
    for (const Call call : {Call::Write, Call::FileSync, Call::Rename, Call::FolderSync}) {
        SCOPED_TRACE(callName(call));
        injection.interrupted = call;
        injection.interruptions = 3;
        const std::string bytes = std::string("~Configuration:80D7 ") + callName(call) + "\r\n";
        std::string error;
        EXPECT_TRUE(save(bytes, error)) << error;
        EXPECT_EQ(injection.interruptions, 0) << "the call was not made";
        EXPECT_EQ(readFile(folder / "~global.cfg"), bytes);
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "~configtemp")));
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

} // namespace
