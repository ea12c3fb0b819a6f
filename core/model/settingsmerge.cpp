#include "settingsmerge.h"

namespace SettingsMerge {

Outcome decide(const Base& base, const std::string& mine, const std::string& fileNow)
{
    if (fileNow.empty())
        return Outcome::Write;
    if (mine == base.shown)
        return Outcome::Keep;
    if (fileNow == base.read || fileNow == mine)
        return Outcome::Write;
    return Outcome::Conflict;
}

} // namespace SettingsMerge
