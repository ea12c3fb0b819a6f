#pragma once

#include <string>
#include <utility>
#include <variant>

// What a step that can fail gives: its value, or why it failed (a message
// for the user) with the exit status that the failure stands for. The
// terminal and the settings I/O hand failures on this way instead of a bool
// beside a string filled in on the side.
struct Failure {
    std::string message;
    int status = 1;
};

template <typename T>
class Outcome {
public:
    Outcome(T value) : state_(std::move(value)) {}
    Outcome(Failure failure) : state_(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    T* operator->() { return &value(); }
    const Failure& failure() const { return std::get<Failure>(state_); }

private:
    std::variant<T, Failure> state_;
};
