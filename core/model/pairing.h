#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Editor;
struct ChipProfile;

// The pair check between this program's setup and another program's: what
// the terminal needs of it. The checks read values that the chips' pages
// show and the other programs come from the registry of programs, so both
// are handed in from above the model.
namespace PairCheck {

struct Options {
    double ppm = 10;   // crystal tolerance of each side
    int runLength = 8; // the longest run of equal bits in the data
};

// How a check came out: a link that works, one that works with little
// margin, one that does not.
enum class Level { Ok, Tight, Warning };

inline const char* levelName(Level level)
{
    return level == Level::Ok ? "OK" : level == Level::Tight ? "TIGHT" : "WARNING";
}

// Whether a row counts against the link: a warning always, a tight row only
// when the user asks for margins (--strict).
inline bool fails(Level level, bool strict)
{
    return level == Level::Warning || (strict && level == Level::Tight);
}

// One check: where its rule comes from ("data sheet" or "heuristic"), the
// values of both sides in physical units, the formula with the numbers put
// in, and how it came out.
struct Row {
    std::string check;
    std::string source;
    std::string sender;
    std::string receiver;
    std::string formula;
    Level level = Level::Ok;
};

// Where the parts of a link sit on the frequency axis, in kHz from the
// receiver's centre: what a picture of the link draws. The values are those
// that the link's rows use.
struct Spectrum {
    // Both sides have a band selected; without, nothing has a place.
    bool placed = false;
    double carrierMegahertz = 0; // the sender's carrier
    double centreMegahertz = 0;  // the receiver's centre
    double carrier = 0;          // the carrier, from the centre
    double deviation = 0;        // each tone sits this far either side of the carrier
    double crystals = 0;         // how far both crystals' error can move them, either way
    std::optional<double> bandwidth; // the filter passes -BW..+BW; none where reserved
    bool afcOn = false;
    double afcUp = 0; // how far the AFC pulls up, and down
    double afcDown = 0;
};

struct Partners {
    // The programs that a setup can be paired with, by name.
    std::map<std::string, std::function<const ChipProfile&()>> programs;
    // The module of each program, by name ("RFM12B"): known without building
    // the program's profile.
    std::map<std::string, std::string> modules;
    // Whether a module sends, receives.
    std::function<bool(const Editor&)> sends;
    std::function<bool(const Editor&)> receives;
    // One line of what a setup does on air: band, rate, deviation, bandwidth...
    std::function<std::string(const Editor&)> summary;
    // The rows of the link from `sender` to `receiver`.
    std::function<std::vector<Row>(const Editor& sender, const Editor& receiver, const Options&)> checkLink;
    // Where the parts of that link sit on the frequency axis.
    std::function<Spectrum(const Editor& sender, const Editor& receiver, const Options&)> spectrum;
};

} // namespace PairCheck
