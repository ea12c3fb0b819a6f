#pragma once

#include <utility>

// Sets a flag for the length of a scope and gives it back its previous value
// when the scope ends, however it ends: an early return or an exception
// cannot leave the flag set.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag, bool value = true) : flag_(flag), previous_(std::exchange(flag, value)) {}
    ~ScopedFlag() { flag_ = previous_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool previous_;
};
