#include "modes.h"

#include "firmwareexport.h"
#include "setups.h"
#include "terminal.h"

#include <ostream>

namespace Terminal {

// "RFM12B: Configuration: el 1, ef 1, b 1, x 7; Frequency: 433.92 MHz; ...":
// each command with the values its page shows, else its bit fields.
int summary(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings)
{
    std::string name;
    Notes notes(err);
    const std::unique_ptr<Session> setup = ownSetup(profile, options, in, notes, settings, name);
    if (!setup)
        return kBadArguments;
    std::string line = moduleName(profile) + ":";
    std::string separator = " ";
    for (const FirmwareExport::Word& word : FirmwareExport::wordsOf(setup->editor())) {
        line += separator + word.command + ": " + word.values;
        separator = "; ";
    }
    out << withLineEnds(line + "\r\n", options.crlf);
    return kSuccess;
}

} // namespace Terminal
