#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number texts shared by every page that shows or reads a physical value.
namespace Arithmetic {

// Shortest decimal form: at most 15 significant digits, no exponent, no
// trailing zeros, no point for whole numbers and no "0" before the point of a
// value below 1 (".598659003831418", "-.5").
std::string shortestDecimal(double value);

// The leading decimal number of a text: digits with at most one point, read up
// to the first character that cannot continue it. A text without one reads as
// 0; digits beyond what a double holds read as infinity.
double leadingNumber(std::string_view text);

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4), in double precision.
double roundHalfEven(double value);

// Where a rounded value fell against the bounds of its register field.
enum class Bound { Inside, Below, Above };

struct Rounded {
    Bound bound;
    std::int64_t value; // the rounded value when Inside, else the bound it was clamped to
};

// Rounds `value` ties to even and clamps it to low..high. The range is checked
// before any conversion to an integer: an infinite or huge value is Above, and
// a value that is not a number counts as Below.
Rounded roundIntoRange(double value, std::int64_t low, std::int64_t high);

} // namespace Arithmetic
