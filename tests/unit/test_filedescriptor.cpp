// The owner of an open file descriptor: it closes the descriptor exactly
// once, when it ends or when asked, and never one it has given up.

#include "filedescriptor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

int openNull()
{
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    return fd;
}

bool isOpenInProcess(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

TEST(FileDescriptor, ClosesWhatItOwnsWhenItEnds)
{
    int fd = -1;
    {
        const FileDescriptor file(openNull());
        fd = file.get();
        EXPECT_TRUE(file.isOpen());
        EXPECT_TRUE(isOpenInProcess(fd));
    }
    EXPECT_FALSE(isOpenInProcess(fd));
}

TEST(FileDescriptor, AFailedOpenOwnsNothing)
{
    const FileDescriptor none;
    const FileDescriptor failed(-1);
    EXPECT_FALSE(none.isOpen());
    EXPECT_FALSE(failed.isOpen());
    EXPECT_EQ(failed.get(), -1);
    FileDescriptor closing(-1);
    EXPECT_TRUE(closing.close());
}

TEST(FileDescriptor, AMoveHandsTheDescriptorOn)
{
    const int fd = openNull();
    FileDescriptor first(fd);
    FileDescriptor second(std::move(first));
    EXPECT_FALSE(first.isOpen()); // an owner moved from owns nothing
    EXPECT_EQ(second.get(), fd);

    // Assigning closes what the target held before.
    const int other = openNull();
    FileDescriptor third(other);
    third = std::move(second);
    EXPECT_FALSE(isOpenInProcess(other));
    EXPECT_EQ(third.get(), fd);
    EXPECT_TRUE(isOpenInProcess(fd));
    third = FileDescriptor();
    EXPECT_FALSE(isOpenInProcess(fd));
}

TEST(FileDescriptor, ReleaseGivesTheDescriptorUpOpen)
{
    int fd = -1;
    {
        FileDescriptor file(openNull());
        fd = file.release();
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_TRUE(isOpenInProcess(fd));
    EXPECT_EQ(::close(fd), 0);
}

TEST(FileDescriptor, ResetClosesTheOldAndTakesTheNew)
{
    const int first = openNull();
    const int second = openNull();
    FileDescriptor file(first);
    file.reset(second);
    EXPECT_FALSE(isOpenInProcess(first));
    EXPECT_EQ(file.get(), second);
    file.reset(second); // the same descriptor again stays open
    EXPECT_TRUE(isOpenInProcess(second));
    file.reset();
    EXPECT_FALSE(isOpenInProcess(second));
    EXPECT_FALSE(file.isOpen());
}

TEST(FileDescriptor, CloseReportsAndHappensOnce)
{
    FileDescriptor file(openNull());
    const int fd = file.get();
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(isOpenInProcess(fd));

    // The number may now name another file: neither a second close nor the
    // end of the owner touches it.
    const int reused = openNull();
    EXPECT_TRUE(file.close());
    {
        FileDescriptor ended(std::move(file));
    }
    EXPECT_TRUE(isOpenInProcess(reused));
    EXPECT_EQ(::close(reused), 0);

    // A close that fails says so, with errno, and gives the descriptor up.
    const int stale = openNull();
    ASSERT_EQ(::close(stale), 0);
    FileDescriptor broken(stale);
    errno = 0;
    EXPECT_FALSE(broken.close());
    EXPECT_EQ(errno, EBADF);
    EXPECT_FALSE(broken.isOpen());
}

} // namespace
