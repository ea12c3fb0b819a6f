#pragma once

// An open file descriptor, closed when its owner ends: every way out of a
// function that opened a file closes it exactly once. It moves, but is never
// copied, so that one descriptor has one owner.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over `fd`; a negative one (a failed open) owns nothing.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

    // Gives the descriptor up without closing it.
    int release();
    // Closes the descriptor now, and takes over `fd` instead (if any). An
    // error of the close is not seen; where that matters, use close().
    void reset(int fd = -1);
    // Closes the descriptor and says whether the close worked, with errno
    // set where it did not. The descriptor is given up either way: after an
    // interrupted close it is gone too, and must not be closed again.
    // Nothing open closes as done.
    bool close();

private:
    int fd_ = -1;
};
