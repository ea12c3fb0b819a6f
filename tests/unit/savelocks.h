#pragma once

#include "configfile.h"
#include "filedescriptor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>

// Holds the lock of the folder's saves, as another program's save does,
// until it is released or goes.
class HeldLock {
public:
    explicit HeldLock(const std::filesystem::path& folder)
        : folder_(::open((folder / SettingsFiles::kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        EXPECT_TRUE(folder_.isOpen());
        EXPECT_EQ(::flock(folder_.get(), LOCK_EX | LOCK_NB), 0);
    }
    void release() { folder_.reset(); }

private:
    FileDescriptor folder_;
};

// A lock wait for one test.
class LockWait {
public:
    explicit LockWait(std::chrono::milliseconds wait) { SettingsFiles::setLockWait(wait); }
    ~LockWait() { SettingsFiles::setLockWait(SettingsFiles::kLockWait); }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;
};
