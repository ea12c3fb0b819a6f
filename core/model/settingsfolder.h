#pragma once

#include <string>
#include <vector>

// Where a program keeps its settings file "~global.cfg".

// The settings file of a running program, and the file it starts from once.
struct SettingsPlace {
    // The settings file that is read at start and replaced by a save; ""
    // for none (nothing is read or written).
    std::string file;
    // An older file to start from: while `file` does not exist, its lines
    // are copied into `file` once at start (never moved: it stays as it is).
    std::string seed;
    // False: a start only reads the seed, and the first save that changes
    // anything copies it (an import that may still fail writes nothing).
    bool copySeedAtStart = true;
};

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

// "~global.cfg" in `folder`, with nothing to start from; an empty folder gives
// no settings file at all.
SettingsPlace placeIn(const std::string& folder);

// A settings file that the user names: taken from the current folder unless
// it is absolute, with nothing to start from.
SettingsPlace placeOfFile(const std::string& file);

// The settings file of the program `programName`, from the folder chosen as
// chooseFolder does. A program in an install folder has a file of its own in
// `userFolder`: <userFolder>/<programName>/~global.cfg. The four programs use
// keys of the same names for words of different layouts, so that a file
// shared in the configuration folder had each program overwrite the words of
// the others; their own files start once from that shared file,
// <userFolder>/~global.cfg, which older versions wrote. Any other program
// keeps ~global.cfg in the chosen folder, shared by the programs beside it.
SettingsPlace choosePlace(const std::string& programFolder, const std::vector<std::string>& installFolders,
    const std::string& userFolder, const std::string& programName);

// The file to read at the start of a program that may write its settings:
// while the place's file does not exist and its seed can be read, the seed's
// bytes are first copied into the file, by the same atomic replacement as a
// save. When that copy cannot be written, the seed is read instead, for this
// run (and stays as it is). Reports nothing: a start never does.
std::string startingFile(const SettingsPlace& place);

// Why the seed cannot be started from, when the place's file is not there yet
// and something of the seed's name is there that cannot be read (no
// permission, a loop of links, a folder); "" otherwise.
std::string unreadableSeed(const SettingsPlace& place);

// The file that a start reads without writing anything: the seed while the
// place's file does not exist and the seed does, else the file.
std::string fileToRead(const SettingsPlace& place);

// Creates the folder and any missing parent (mode 0700, as the user's
// configuration folders are), so that a first save into the user's
// configuration folder finds it. True when it exists afterwards; on failure
// gives false and a reason.
bool makeFolder(const std::string& folder, std::string& error);

} // namespace SettingsFiles
