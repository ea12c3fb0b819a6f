#include "settingsfolder.h"

#include "configfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace SettingsFiles {

namespace {

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The path with its links, "." and ".." resolved; the path itself when it
// does not exist.
std::string resolved(const std::string& path)
{
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path;
    std::string result(real);
    std::free(real);
    return result;
}

bool isInstallFolder(const std::string& folder, const std::vector<std::string>& installFolders)
{
    const std::string real = resolved(folder);
    return std::any_of(installFolders.begin(), installFolders.end(),
        [&](const std::string& installed) { return !installed.empty() && resolved(installed) == real; });
}

// Whether anything, even a dangling link, has the name. A path through a
// file names nothing; one that cannot be looked at counts as there.
bool isThere(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// Whether a start reads the seed: the place's own file is not there yet.
bool startsFromSeed(const SettingsPlace& place)
{
    return !place.seed.empty() && !place.file.empty() && !isThere(place.file) && exists(place.seed);
}

} // namespace

SettingsPlace placeIn(const std::string& folder)
{
    if (folder.empty())
        return {};
    return {pathIn(folder, kFileName), {}};
}

SettingsPlace placeOfFile(const std::string& file)
{
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(file, failed);
    return {failed ? file : absolute.string(), {}};
}

SettingsPlace choosePlace(const std::string& programFolder, const std::vector<std::string>& installFolders,
    const std::string& userFolder, const std::string& programName)
{
    const std::string folder = chooseFolder(programFolder, installFolders, userFolder);
    if (folder.empty())
        return {};
    if (programFolder.empty() || !isInstallFolder(programFolder, installFolders) || programName.empty())
        return placeIn(folder);
    return {pathIn(pathIn(userFolder, programName.c_str()), kFileName), pathIn(userFolder, kFileName)};
}

std::string startingFile(const SettingsPlace& place)
{
    if (!startsFromSeed(place))
        return place.file;
    std::string seed;
    std::string error;
    if (!readAll(place.seed, seed, error))
        return place.file;
    // Under the save's lock the file may have come meanwhile (the same program
    // started twice): its own lines then stay.
    const auto copied = update(
        place.file, [&seed](std::string current) { return current.empty() ? std::move(seed) : current; }, error);
    return copied == SaveResult::Failed ? place.seed : place.file;
}

std::string unreadableSeed(const SettingsPlace& place)
{
    if (place.seed.empty() || place.file.empty() || isThere(place.file) || !isThere(place.seed))
        return {};
    std::string bytes;
    std::string error;
    return readAll(place.seed, bytes, error) ? std::string() : error;
}

std::string fileToRead(const SettingsPlace& place)
{
    return startsFromSeed(place) ? place.seed : place.file;
}

std::string chooseFolder(const std::string& programFolder, const std::vector<std::string>& installFolders,
    const std::string& userFolder)
{
    if (programFolder.empty())
        return userFolder;
    const bool installed = isInstallFolder(programFolder, installFolders);
    // access() asks with the real user's rights, as the file will be written;
    // a save needs to create files in the folder, so write and search rights.
    if (!installed && isFolder(programFolder) && ::access(programFolder.c_str(), W_OK | X_OK) == 0)
        return programFolder;
    if (!userFolder.empty())
        return userFolder;
    // No configuration folder either: a system folder of programs still gets
    // no settings file (the words live until the program ends); any other
    // folder stays, and a save there says why it failed.
    return installed ? std::string() : programFolder;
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
