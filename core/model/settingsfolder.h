#pragma once

#include <string>
#include <vector>

// Where a program keeps its settings file "~global.cfg".
namespace SettingsFiles {

// The name of the folder, inside the user's configuration folder, that the
// four programs share when they cannot keep their settings beside themselves.
inline constexpr const char* kSharedFolderName = "rfm-tools";

// The folder of the settings file: the program's own folder when the user
// may write there, so that a folder of programs carried around (or a build
// tree) keeps one file for all of them; otherwise `userFolder`, the shared
// folder in the user's configuration folder. A folder that does not exist is
// not writable. A folder in `installFolders` (where `cmake --install` or the
// package puts the programs, such as /usr/bin) is a system folder of programs
// and never holds settings, even for root who may write there; folders are
// compared after resolving links, so /bin finds /usr/bin. Without a user's
// folder, an install folder gives "": no settings file at all.
std::string chooseFolder(const std::string& programFolder, const std::vector<std::string>& installFolders,
    const std::string& userFolder);

// Creates the folder and any missing parent (mode 0700, as the user's
// configuration folders are), so that a first save into the user's
// configuration folder finds it. True when it exists afterwards; on failure
// gives false and a reason.
bool makeFolder(const std::string& folder, std::string& error);

} // namespace SettingsFiles
