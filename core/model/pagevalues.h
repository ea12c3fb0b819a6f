#pragma once

#include "commandword.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Editor;
struct ChipProfile;

// The physical values that a command page shows: each entry field of its
// derived rows that has a unit beside it (Bitrate ... kbps, Center frequency
// ... MHz, Low Batt Voltage ... V). Their values are read from the page as
// the model wrote it, so that no formula of a chip is written twice.
namespace PageValues {

struct Quantity {
    std::string control; // "txtBitrate"
    std::string caption; // "Bitrate"
    std::string unit;    // "kbps"
};

std::vector<Quantity> quantities(const ChipProfile& profile, int page);

// The value that the page shows now, or nothing when its text holds none.
std::optional<double> shown(const Editor& editor, const Quantity& quantity);

// A value with a unit as a comment states it: "57.6 kbps", "433.92MHz".
struct Stated {
    double value = 0;
    std::string unit;
    std::string text; // as written
};
std::vector<Stated> statedValues(std::string_view comment);

// `stated` in `unit` (57600 bps in kbps is 57.6), or nothing when the units
// measure different things.
std::optional<double> convert(const Stated& stated, const std::string& unit);

// The word of the command on `page` whose value of `quantity` comes nearest
// to `target`, and the distance from the page's own word to the nearest
// other value it can take (its step). Every parameter value of the command
// is tried on the page, through the page's own code; the page's word is
// then restored. Nothing for a command of more than 12 parameter bits.
struct Nearest {
    CommandWord word = 0;
    double value = 0;
    double step = 0;
};
std::optional<Nearest> nearestWord(Editor& editor, int page, const Quantity& quantity, double target);

// The values that `word` gives on the command's page, each as a note shows
// it with its unit ("49.261 kbps"), joined by ", "; "" for a page that shows
// none. The page is written through its own code; its word is then restored.
std::string describe(Editor& editor, int page, CommandWord word);

// A value as a note shows it: enough decimals to tell one step from the
// next (at least three), without trailing zeros.
std::string formatValue(double value, double step);

} // namespace PageValues
