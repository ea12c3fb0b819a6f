#include "paircheck.h"

#include "arithmetic.h"
#include "editor.h"
#include "pagecontrols.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace PairCheck {

namespace {

// What a side shows, read from the controls of its pages. The modules name
// these values alike; this is the one place that knows where each lives.
struct Shown {
    std::optional<double> megahertz; // none while no band is selected
    double kbps = 0;
    std::optional<double> deviation; // kHz, a sender's
    std::optional<double> bandwidth; // kHz, a receiver's; none where reserved
    std::optional<std::string> sync; // the two sync bytes a receiver waits for
};

std::optional<double> number(const std::string& text)
{
    if (text.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    std::size_t start = text.find_first_not_of(' ');
    return Arithmetic::leadingNumber(text.substr(start == std::string::npos ? 0 : start));
}

Shown shown(const Editor& editor)
{
    const ControlModel& c = editor.controls();
    Shown s;
    s.megahertz = number(c.text(Controls::txtCenterFrequency));
    s.kbps = Arithmetic::leadingNumber(c.text(Controls::txtBitrate));
    if (c.has(Controls::lbldfsk))
        s.deviation = number(c.text(Controls::lbldfsk));
    if (c.has(Controls::cboReceiverBW))
        s.bandwidth = number(c.selectedItem(Controls::cboReceiverBW));
    // A module with a Synchron Pattern command waits for 2D and its pattern
    // byte; the other receivers for the data sheets' fixed 2D D4. A module
    // that only sends has no pattern: it sends what its firmware sends.
    if (c.has(Controls::txtSynchronPattern))
        s.sync = std::string("2D").append(c.text(Controls::txtSynchronPattern));
    else if (c.has(Controls::cboReceiverBW))
        s.sync = "2DD4";
    return s;
}

// Three decimals at most, no trailing zeros: 9.579, 868.3, 90.
std::string value(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s(text);
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// `pattern` with each "{}" replaced by the next of `numbers`, as value()
// writes it: a formula with its numbers put in.
std::string filled(std::string_view pattern, std::initializer_list<double> numbers)
{
    std::string text;
    auto number = numbers.begin();
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern.compare(at, 2, "{}") == 0 && number != numbers.end()) {
            text.append(value(*number++));
            ++at;
        } else {
            text.push_back(pattern[at]);
        }
    }
    return text;
}

std::string orNone(const std::optional<double>& v, const char* unit)
{
    return v ? filled("{} ", {*v}).append(unit) : "none";
}

} // namespace

bool sends(const Editor& editor)
{
    return editor.controls().has(Controls::lbldfsk);
}

bool receives(const Editor& editor)
{
    return editor.controls().has(Controls::cboReceiverBW);
}

std::vector<Row> checkLink(const Editor& sender, const Editor& receiver, const Options& options)
{
    const Shown tx = shown(sender);
    const Shown rx = shown(receiver);
    std::vector<Row> rows;
    const double deviation = tx.deviation.value_or(0);
    const double bandwidth = rx.bandwidth.value_or(0);
    // The frequency error of the two crystals, in kHz: ppm of the carrier.
    const double carrier = rx.megahertz.value_or(tx.megahertz.value_or(0));
    const double drift = 2 * options.ppm * carrier / 1000;

    Row frequency{"Centre frequency", orNone(tx.megahertz, "MHz"), orNone(rx.megahertz, "MHz"), "", true};
    if (!tx.megahertz || !rx.megahertz) {
        frequency.formula = "a side has no band selected";
        frequency.ok = false;
    } else {
        const double offset = std::fabs(*tx.megahertz - *rx.megahertz) * 1000;
        const double absorbed = bandwidth / 2 - deviation - drift;
        frequency.formula = filled("|{} - {}| = {} kHz; receiver absorbs {} / 2 - {} - {} = {} kHz",
            {*tx.megahertz, *rx.megahertz, offset, bandwidth, deviation, drift, absorbed});
        frequency.ok = offset == 0 || offset <= absorbed;
    }
    rows.push_back(frequency);

    Row rate{"Bit rate", filled("{} kbps", {tx.kbps}), filled("{} kbps", {rx.kbps}), "", true};
    const double apart = rx.kbps > 0 ? std::fabs(tx.kbps - rx.kbps) / rx.kbps * 100 : 100;
    rate.formula = filled("|{} - {}| / {} = {} % (tolerance {} %)", {tx.kbps, rx.kbps, rx.kbps, apart, options.rateTolerance});
    // Rates exactly at the tolerance pass: R and R + 1 are 1 / (R + 1) apart,
    // which must not warn by a rounding error of the division.
    rate.ok = apart <= options.rateTolerance * (1 + 1e-9);
    rows.push_back(rate);

    Row carson{"Bandwidth against deviation", orNone(tx.deviation, "kHz deviation"), orNone(rx.bandwidth, "kHz bandwidth"),
        "", true};
    const double needed = 2 * deviation + tx.kbps + 2 * drift;
    const double margin = bandwidth - needed;
    carson.formula = filled("2 x {} + {} + 2 x {} = {} kHz needed; margin {} - {} = {} kHz",
        {deviation, tx.kbps, drift, needed, bandwidth, needed, margin});
    carson.ok = rx.bandwidth.has_value() && margin >= 0;
    rows.push_back(carson);

    // Both numbers are the sender's: the receiver has no column of its own.
    Row index{"Modulation index", orNone(tx.deviation, "kHz deviation").append(filled(", {} kbps", {tx.kbps})), "", "", true};
    const double m = tx.kbps > 0 ? 2 * deviation / tx.kbps : 0;
    index.formula = filled("2 x {} / {} = {} (at least 0.5)", {deviation, tx.kbps, m});
    index.ok = m >= 0.5;
    rows.push_back(index);

    if (tx.sync && rx.sync) {
        const bool same = *tx.sync == *rx.sync;
        Row sync{"Sync pattern", *tx.sync, *rx.sync, std::string(*tx.sync).append(same ? " = " : " != ").append(*rx.sync), same};
        rows.push_back(sync);
    }
    return rows;
}

Partners partners(std::map<std::string, std::function<const ChipProfile&()>> programs)
{
    return Partners{std::move(programs), sends, receives, checkLink};
}

} // namespace PairCheck
