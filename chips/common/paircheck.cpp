#include "paircheck.h"

#include "arithmetic.h"
#include "editor.h"
#include "pagecontrols.h"
#include "transceiverpages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace PairCheck {

namespace {

constexpr const char* kDataSheet = "data sheet";
constexpr const char* kHeuristic = "heuristic";
constexpr const char* kPlusMinus = "\xC2\xB1"; // ±

// The deviation must leave this much room above the offset even at low bit
// rates: the crystal tables allow 8 ppm at 868 MHz for ±30 kHz, which only
// 15 kHz of room gives.
constexpr double kLeastRoom = 15;

// What the clock recovery does, from the Data Filter word: the auto lock
// starts fast and ends slow, so a packet must suit the slow mode.
enum class Recovery { Slow, Fast, AutoLock };

// The receiver's AFC: on only when it computes an offset (en), adds it to
// the frequency (oe) and runs by itself (an automatic mode).
struct Afc {
    bool on = false;
    AfcRange range;
};

// What a side shows, read from the controls of its pages and the bits of its
// words. The modules name these values alike; this is the one place that
// knows where each lives.
struct Shown {
    std::optional<double> megahertz; // none while no band is selected
    std::string band;                // "868 MHz"
    double kbps = 0;
    std::optional<double> deviation; // kHz, a sender's
    std::optional<std::string> power;
    std::optional<double> bandwidth; // kHz, a receiver's; none where reserved
    std::optional<Afc> afc;          // a receiver's with an AFC command
    Recovery recovery = Recovery::Slow;
    // The bytes a receiver waits for before it fills its FIFO (none: it
    // fills without), and those a sender is taken to send.
    std::optional<std::vector<unsigned>> waitsFor;
    std::optional<std::vector<unsigned>> syncSent;
};

std::optional<double> number(const std::string& text)
{
    if (text.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    std::size_t start = text.find_first_not_of(' ');
    return Arithmetic::leadingNumber(text.substr(start == std::string::npos ? 0 : start));
}

// A bit field of the command whose settings key is `key`, by its symbol.
std::optional<unsigned> field(const Editor& editor, std::string_view key, std::string_view symbol)
{
    const ChipProfile& profile = editor.profile();
    for (std::size_t page = 0; page < profile.table.size(); ++page) {
        if (profile.table[page].settingsKey != key)
            continue;
        for (const FieldDecl& f : profile.pages[page].fields)
            if (fieldSymbol(f) == symbol)
                return getField(editor.word(static_cast<int>(page)), f.field());
    }
    return std::nullopt;
}

bool isSet(const Editor& editor, std::string_view key, std::string_view symbol)
{
    return field(editor, key, symbol).value_or(0) != 0;
}

// The sync bytes of a transceiver's own pattern register: 2D and its pattern
// byte, or the pattern byte alone with single-byte sync (sp). A module
// without a Synchron Pattern command uses the fixed 2D D4.
std::vector<unsigned> ownSync(const Editor& editor)
{
    const std::optional<unsigned> pattern = field(editor, "SyncPattern", "b");
    if (!pattern)
        return {kSyncPatternFirstByte, 0xD4};
    if (isSet(editor, "FIFORes", "sp"))
        return {*pattern};
    return {kSyncPatternFirstByte, *pattern};
}

// A receiver fills its FIFO without a sync pattern when its FIFO word says
// so: the al bit of the transceivers, a start condition without the sync
// word on the receiver.
bool fillsWithoutSync(const Editor& editor)
{
    const ControlModel& c = editor.controls();
    if (c.has(Controls::cboFIFOStart))
        return c.selectedItem(Controls::cboFIFOStart).find("Sync") == std::string::npos;
    return isSet(editor, "FIFORes", "al");
}

Shown shown(const Editor& editor)
{
    const ControlModel& c = editor.controls();
    Shown s;
    s.megahertz = number(c.text(Controls::txtCenterFrequency));
    if (c.has(Controls::cboBandSelect))
        s.band = c.selectedItem(Controls::cboBandSelect);
    s.kbps = Arithmetic::leadingNumber(c.text(Controls::txtBitrate));
    const bool sender = sends(editor);
    const bool receiver = receives(editor);
    if (sender) {
        s.deviation = number(c.text(Controls::lbldfsk));
        if (c.has(Controls::cboTXPower))
            s.power = c.selectedItem(Controls::cboTXPower);
        s.syncSent = receiver ? std::optional(ownSync(editor)) : std::nullopt;
    }
    if (!receiver)
        return s;
    s.bandwidth = number(c.selectedItem(Controls::cboReceiverBW));
    if (const std::optional<unsigned> limit = field(editor, "AFC", "rl")) {
        const bool automatic = field(editor, "AFC", "a").value_or(0) != 0;
        const bool on = automatic && isSet(editor, "AFC", "oe") && isSet(editor, "AFC", "en");
        s.afc = Afc{on, afcRange(number(c.text(Controls::lblAFCfres)).value_or(0), *limit)};
    }
    if (isSet(editor, "Datafilter", "al"))
        s.recovery = Recovery::AutoLock;
    else if (isSet(editor, "Datafilter", "ml"))
        s.recovery = Recovery::Fast;
    s.waitsFor = fillsWithoutSync(editor) ? std::vector<unsigned>{} : ownSync(editor);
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

std::string deviationText(const std::optional<double>& deviation)
{
    return deviation ? kPlusMinus + filled("{} kHz", {*deviation}) : "none";
}

std::string bandwidthText(const std::optional<double>& bandwidth)
{
    return bandwidth ? filled("BW {} kHz", {*bandwidth}) : "BW reserved";
}

std::string afcText(const std::optional<Afc>& afc)
{
    if (!afc || !afc->on)
        return "AFC off";
    return filled("AFC +{}/-{} kHz", {afc->range.up, afc->range.down});
}

// "2D D4"; "none" when a receiver needs no sync pattern.
std::string bytesText(const std::vector<unsigned>& bytes)
{
    std::string text;
    for (unsigned byte : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", byte & 0xFFu);
        text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text.empty() ? "none" : text;
}

const char* recoveryText(Recovery recovery)
{
    return recovery == Recovery::Fast ? "fast" : recovery == Recovery::Slow ? "slow" : "auto lock, ends slow";
}

Level levelOf(double margin)
{
    return margin < 0 ? Level::Warning : Level::Ok;
}

// The quantities of a link that several rows share.
struct Link {
    Shown tx;
    Shown rx;
    double deviation = 0;
    double crystals = 0; // both crystals' error, kHz
    double nominal = 0;  // |tx - rx|, kHz
    double afcLimit = 0; // what the receiver's AFC removes on the offset's side
    bool afcOn = false;
    double allowance = 0; // the offset the deviation leaves room for
};

Row bandRow(const Link& k)
{
    Row row{"Band and centre frequency", kDataSheet, orNone(k.tx.megahertz, "MHz"), orNone(k.rx.megahertz, "MHz"), "",
        Level::Ok};
    if (!k.tx.megahertz || !k.rx.megahertz) {
        row.formula = "a side has no band selected";
        row.level = Level::Warning;
    } else if (k.tx.band != k.rx.band) {
        row.formula = k.tx.band + " band against " + k.rx.band + " band";
        row.level = Level::Warning;
    } else if (k.afcOn) {
        const double margin = k.afcLimit - k.nominal;
        row.formula = filled("|{} - {}| = {} kHz; AFC range +{}/-{} kHz: margin {} - {} = {} kHz",
            {*k.tx.megahertz, *k.rx.megahertz, k.nominal, k.rx.afc->range.up, k.rx.afc->range.down, k.afcLimit,
                k.nominal, margin});
        row.level = levelOf(margin);
    } else {
        const double margin = k.allowance - k.nominal;
        row.formula = filled("|{} - {}| = {} kHz; AFC off: allowance {} - max({}, {}) = {} kHz; margin {} - {} = {} kHz",
            {*k.tx.megahertz, *k.rx.megahertz, k.nominal, k.deviation, k.tx.kbps, kLeastRoom, k.allowance,
                k.allowance, k.nominal, margin});
        row.level = levelOf(margin);
    }
    return row;
}

Row offsetRow(const Link& k)
{
    const double total = k.nominal + k.crystals;
    const double removed = k.afcOn ? std::min(total, k.afcLimit) : 0;
    const double offset = total - removed;
    const double margin = k.allowance - offset;
    Row row{"Offset against deviation", kHeuristic, deviationText(k.tx.deviation), afcText(k.rx.afc), "", Level::Ok};
    row.formula = filled("{} + {} (crystals) - {} (AFC) = {} kHz; allowance {} - max({}, {}) = {} kHz; "
                         "margin {} - {} = {} kHz",
        {k.nominal, k.crystals, removed, offset, k.deviation, k.tx.kbps, kLeastRoom, k.allowance, k.allowance, offset,
            margin});
    row.level = levelOf(margin);
    return row;
}

// The baseband filter passes offsets from -BW to +BW: the upper tone, half
// the bit rate's sidebands and the offset must fit below BW.
Row bandwidthRow(const Link& k)
{
    Row row{"Receiver bandwidth", kDataSheet, deviationText(k.tx.deviation) + filled(", {} kbps", {k.tx.kbps}),
        bandwidthText(k.rx.bandwidth), "", Level::Ok};
    if (!k.rx.bandwidth) {
        row.formula = "the receiver's bandwidth setting is reserved";
        row.level = Level::Warning;
        return row;
    }
    const double bandwidth = *k.rx.bandwidth;
    const double nominal = k.deviation + k.tx.kbps / 2 + k.nominal;
    const double needed = nominal + k.crystals;
    row.formula = filled("{} + {} / 2 + {} + {} (crystals) = {} kHz; margin {} - {} = {} kHz",
        {k.deviation, k.tx.kbps, k.nominal, k.crystals, needed, bandwidth, needed, bandwidth - needed});
    if (bandwidth < nominal) {
        row.level = Level::Warning;
    } else if (bandwidth < needed) {
        row.level = Level::Tight;
        row.formula += filled(", {} kHz without the crystals", {bandwidth - nominal});
    }
    row.formula += filled("; RF channel 2 x {} = {} kHz", {bandwidth, 2 * bandwidth});
    return row;
}

Row rateRow(const Link& k, const Options& options)
{
    const bool fast = k.rx.recovery == Recovery::Fast;
    const double apart = k.rx.kbps > 0 ? std::fabs(k.tx.kbps - k.rx.kbps) / k.rx.kbps : 1;
    const double limit = rateLimit(fast, options.runLength);
    Row row{"Bit rate", kDataSheet, filled("{} kbps", {k.tx.kbps}),
        filled("{} kbps, ", {k.rx.kbps}).append(recoveryText(k.rx.recovery)), "", Level::Ok};
    row.formula = filled("|{} - {}| / {} = {} %; limit {} / (29 x {}) = {} % (", {k.tx.kbps, k.rx.kbps, k.rx.kbps,
                                                                                  apart * 100, fast ? 3.0 : 1.0,
                                                                                  static_cast<double>(options.runLength),
                                                                                  limit * 100})
                      .append(fast ? "fast" : "slow")
                      .append(" mode)");
    row.level = apart < limit ? Level::Ok : Level::Warning;
    return row;
}

Row indexRow(const Link& k)
{
    // Both numbers are the sender's: the receiver has no column of its own.
    Row row{"Deviation against bit rate", kHeuristic, deviationText(k.tx.deviation) + filled(", {} kbps", {k.tx.kbps}),
        "", "", Level::Ok};
    const double index = k.tx.kbps > 0 ? 2 * k.deviation / k.tx.kbps : 0;
    row.formula = filled("{} - {} = {} kHz; index 2 x {} / {} = {} (information)",
        {k.deviation, k.tx.kbps, k.deviation - k.tx.kbps, k.deviation, k.tx.kbps, index});
    row.level = levelOf(k.deviation - k.tx.kbps);
    return row;
}

Row syncRow(const Link& k)
{
    const std::vector<unsigned>& wanted = *k.rx.waitsFor;
    const std::vector<unsigned>& sent = *k.tx.syncSent;
    Row row{"Sync pattern", kDataSheet, bytesText(sent), bytesText(wanted), "", Level::Ok};
    if (wanted.empty()) {
        row.formula = "the receiver fills its FIFO without a sync pattern";
        return row;
    }
    const bool found = std::search(sent.begin(), sent.end(), wanted.begin(), wanted.end()) != sent.end();
    row.formula = "receiver waits for " + bytesText(wanted) + "; sender sends " + bytesText(sent)
                  + " (assumed: its own sync pattern): " + (found ? "found" : "not found");
    row.level = found ? Level::Ok : Level::Warning;
    return row;
}

} // namespace

AfcRange afcRange(double fres, unsigned rangeLimit)
{
    // Range limit rl: no restriction (+63 to -64 fres), then +15/-16,
    // +7/-8 and +3/-4 fres.
    static constexpr std::pair<int, int> kSteps[] = {{63, 64}, {15, 16}, {7, 8}, {3, 4}};
    const auto& [up, down] = kSteps[rangeLimit & 3u];
    return AfcRange{up * fres, down * fres};
}

double rateLimit(bool fast, int runLength)
{
    return (fast ? 3.0 : 1.0) / (29.0 * std::max(runLength, 1));
}

bool sends(const Editor& editor)
{
    return editor.controls().has(Controls::lbldfsk);
}

bool receives(const Editor& editor)
{
    return editor.controls().has(Controls::cboReceiverBW);
}

std::string summary(const Editor& editor)
{
    const Shown s = shown(editor);
    std::string line = s.megahertz ? filled("{} MHz", {*s.megahertz}) : "no band";
    line += filled(", {} kbps", {s.kbps});
    if (sends(editor))
        line += ", " + deviationText(s.deviation);
    if (receives(editor)) {
        line += ", " + bandwidthText(s.bandwidth);
        if (s.afc)
            line += ", " + afcText(s.afc);
        line += ", sync " + bytesText(*s.waitsFor);
    }
    if (s.power)
        line += ", " + *s.power;
    return line;
}

namespace {

Link linkOf(const Editor& sender, const Editor& receiver, const Options& options)
{
    Link k;
    k.tx = shown(sender);
    k.rx = shown(receiver);
    k.deviation = k.tx.deviation.value_or(0);
    // The frequency error of the two crystals, in kHz: ppm of the carrier.
    const double carrier = k.rx.megahertz.value_or(k.tx.megahertz.value_or(0));
    k.crystals = 2 * options.ppm * carrier / 1000;
    if (k.tx.megahertz && k.rx.megahertz)
        k.nominal = std::fabs(*k.tx.megahertz - *k.rx.megahertz) * 1000;
    k.afcOn = k.rx.afc && k.rx.afc->on;
    if (k.afcOn) {
        // The receiver sees the sender's carrier at tx - rx: above its own
        // centre the AFC reaches up, below it down.
        const bool above = k.tx.megahertz.value_or(0) >= k.rx.megahertz.value_or(0);
        k.afcLimit = above ? k.rx.afc->range.up : k.rx.afc->range.down;
    }
    k.allowance = k.deviation - std::max(k.tx.kbps, kLeastRoom);
    return k;
}

} // namespace

std::vector<Row> checkLink(const Editor& sender, const Editor& receiver, const Options& options)
{
    const Link k = linkOf(sender, receiver, options);
    std::vector<Row> rows{bandRow(k), offsetRow(k), bandwidthRow(k), rateRow(k, options), indexRow(k)};
    if (k.tx.syncSent && k.rx.waitsFor)
        rows.push_back(syncRow(k));
    return rows;
}

Spectrum spectrum(const Editor& sender, const Editor& receiver, const Options& options)
{
    const Link k = linkOf(sender, receiver, options);
    Spectrum s;
    s.placed = k.tx.megahertz && k.rx.megahertz;
    s.carrierMegahertz = k.tx.megahertz.value_or(0);
    s.centreMegahertz = k.rx.megahertz.value_or(0);
    s.carrier = s.placed ? (s.carrierMegahertz - s.centreMegahertz) * 1000 : 0;
    s.deviation = k.deviation;
    s.crystals = k.crystals;
    s.bandwidth = k.rx.bandwidth;
    s.afcOn = k.afcOn;
    if (k.afcOn) {
        s.afcUp = k.rx.afc->range.up;
        s.afcDown = k.rx.afc->range.down;
    }
    return s;
}

Partners partners(std::map<std::string, std::function<const ChipProfile&()>> programs,
    std::map<std::string, std::string> modules)
{
    return Partners{std::move(programs), std::move(modules), sends, receives, summary, checkLink, spectrum};
}

} // namespace PairCheck
