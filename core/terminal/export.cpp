#include "modes.h"

#include "firmwareexport.h"
#include "setups.h"
#include "terminal.h"

#include <ostream>

namespace Terminal {

// The words of a setup for firmware source, in the format asked (C by
// default); the format's name was checked with the arguments.
int exportSetup(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings)
{
    const auto format = FirmwareExport::formatNamed(options.format.value_or("c"));
    std::string name;
    Notes notes(err);
    const std::unique_ptr<Session> setup = ownSetup(profile, options, in, notes, settings, name);
    if (!setup || !format)
        return kBadArguments;
    const std::string text =
        FirmwareExport::write(moduleName(profile), FirmwareExport::wordsOf(setup->editor()), *format);
    if (!options.crlf) {
        out << text;
    } else {
        for (char c : text)
            out << (c == '\n' ? "\r\n" : std::string(1, c));
    }
    return kSuccess;
}

} // namespace Terminal
