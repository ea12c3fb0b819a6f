#include "settingsmerge.h"

namespace SettingsMerge {

bool changedInFile(const Base& base, const std::string& fileNow)
{
    return !fileNow.empty() && fileNow != base.read && fileNow != base.shown;
}

Outcome decide(const Base& base, const std::string& mine, const std::string& fileNow)
{
    // Where nobody else changed the key, the session writes it as its page
    // shows it (with its fixed bits forced, on every line of the key), as a
    // save always did.
    if (!changedInFile(base, fileNow))
        return Outcome::Write;
    if (mine == base.shown)
        return Outcome::Keep;
    if (fileNow == mine)
        return Outcome::Write;
    return Outcome::Conflict;
}

} // namespace SettingsMerge
