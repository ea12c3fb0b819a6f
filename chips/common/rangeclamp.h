#pragma once

#include <cstdint>
#include <string>

class Editor;

// The range of a register field that a physical value is converted into, with
// the name under which the range message speaks of it ("f0...f11").
struct RegisterRange {
    const char* field;
    std::int64_t low;
    std::int64_t high;
};

// The two lines of the message that tells the user a computed register value
// fell below or beyond its range and was set to that bound.
struct RangeMessageText {
    std::string line1;
    std::string line2;
};
RangeMessageText lowerThanMessage(const RegisterRange& range);
RangeMessageText biggerThanMessage(const RegisterRange& range);

// Rounds a computed register value ties to even and keeps it within the range.
// A value beyond a bound is set to that bound and the user is told so.
std::int64_t clampWithMessage(Editor& editor, const RegisterRange& range, double value);
