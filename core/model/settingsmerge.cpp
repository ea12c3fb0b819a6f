#include "settingsmerge.h"

namespace SettingsMerge {

bool changedInFile(const Base& base, const std::string& fileNow)
{
    return !fileNow.empty() && fileNow != base.read && fileNow != base.shown;
}

Outcome decide(const Base& base, const std::string& mine, const std::string& fileNow)
{
    if (fileNow.empty())
        return Outcome::Write;
    if (mine == base.shown)
        return Outcome::Keep;
    if (!changedInFile(base, fileNow) || fileNow == mine)
        return Outcome::Write;
    return Outcome::Conflict;
}

} // namespace SettingsMerge
