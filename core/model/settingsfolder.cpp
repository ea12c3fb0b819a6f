#include "settingsfolder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace SettingsFiles {

namespace {

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string chooseFolder(const std::string& programFolder, const std::string& userFolder)
{
    // access() asks with the real user's rights, as the file will be written;
    // a save needs to create files in the folder, so write and search rights.
    if (!programFolder.empty() && isFolder(programFolder) && ::access(programFolder.c_str(), W_OK | X_OK) == 0)
        return programFolder;
    return userFolder.empty() ? programFolder : userFolder;
}

bool makeFolder(const std::string& folder, std::string& error)
{
    if (folder.empty() || isFolder(folder))
        return true;
    // Every parent first, from the outermost missing one inwards.
    for (std::size_t end = folder.find('/', 1); ; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (!part.empty() && !isFolder(part) && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = part + ": " + std::strerror(errno);
            return false;
        }
        if (end == std::string::npos)
            break;
    }
    if (!isFolder(folder)) {
        error = folder + " is not a folder";
        return false;
    }
    return true;
}

} // namespace SettingsFiles
