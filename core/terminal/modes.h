#pragma once

#include "options.h"
#include "settingsfolder.h"

#include <iosfwd>
#include <string>

struct ChipProfile;

// The jobs of the command-line mode, one file each.
namespace Terminal {

int decode(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings, const PairCheck::Partners* partners = nullptr);
int listing(const ChipProfile& profile, const Options& options, std::ostream& out, const SettingsPlace& settings);
int diff(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out, std::ostream& err);
int import(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings);
int pair(const ChipProfile& profile, const Options& options, const PairCheck::Partners* partners, std::istream& in,
    std::ostream& out, std::ostream& err, const SettingsPlace& settings);
int summary(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings);
int exportSetup(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings);

// Runs the mode of `options` on `profile`, as both fronts do after their
// arguments are read.
int runMode(const ChipProfile& profile, const Options& options, const PairCheck::Partners* partners, std::istream& in,
    std::ostream& out, std::ostream& err, const SettingsPlace& place);

// The options of `front` as --help lists them: the modes, each with its
// own options, then the output options.
// A help text with its placeholder filled in and, for rfm-words, the modes
// named as its commands ("With --pair:" is "With pair:").
std::string helpText(const char* text, Front front, const std::string& programList);

// `only`: the help of one mode (rfm-words decode --help).
void writeOptionHelp(Front front, const std::string& programList, std::ostream& out, Mode only = Mode::None);
void writeHelp(const ChipProfile& profile, const SettingsPlace& settings, const PairCheck::Partners* partners,
    std::ostream& out);

} // namespace Terminal
