#include "modes.h"

#include "session.h"
#include "terminal.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

int listing(const ChipProfile& profile, const Options& options, std::ostream& out, const SettingsPlace& settings)
{
    Session session(profile, options, readOnly(settings));
    Entries entries(profile, out, options.json);
    for (int page = 0; page < profile.pageCount(); ++page) {
        if (!profile.isCommand(page))
            continue;
        session.showPage(page);
        entries.add(session);
    }
    entries.finish();
    return kSuccess;
}

} // namespace Terminal
