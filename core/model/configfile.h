#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

// The settings file "~global.cfg": a title line, key lines "~Key:Value" and
// any other lines, which are kept as they are, byte for byte. The whole file
// is read once, changed in memory, and written back once.
class ConfigFile {
public:
    // Splits file bytes into lines (CR LF, a lone CR or a lone LF end a line)
    // and reads each line as UTF-8 where it is well-formed, else as
    // Windows-1252. The file keeps the bytes: pass them with std::move to
    // spare a copy of a large file.
    static ConfigFile parse(std::string bytes);
    // The same, indexing only the key lines of `keys` (what a load or a save
    // works on): a file full of other programs' key lines then costs one
    // look-up a key line instead of an index entry each. Any other key is
    // found by one pass over the lines when it is first asked for.
    static ConfigFile parse(std::string bytes, const std::vector<std::string>& keys);

    // The value of the first key line with exactly this key, or "".
    std::string read(const std::string& key) const;
    // Gives every key line with this key the value, or appends one. A file that
    // was empty gets `titleLine` first. A CR or LF in what is written becomes a
    // blank, so that a value always stays on its one line.
    void write(const std::string& key, const std::string& value, const std::string& titleLine);
    // Every line followed by CR LF: the lines that `write` wrote in UTF-8, the
    // others as the bytes they were read from.
    std::string text() const;

    // The lines as text (UTF-8).
    std::vector<std::string> lines() const;

private:
    // A line is kept as a place in the bytes read; only a line read as
    // Windows-1252 or written holds a text of its own, kept aside. A file of
    // many lines is then one buffer and one array of small entries, not one
    // allocation a line.
    static constexpr std::uint32_t kBytes = UINT32_MAX;
    struct Line {
        std::size_t begin = 0;
        std::size_t size = 0;
        std::uint32_t text = kBytes; // index in texts_ where the text is not the bytes
        bool written = false;        // goes out as its text, not its bytes
    };

    void addLine(std::size_t begin, std::size_t size);
    void addWritten(std::string text);
    void setText(Line& line, std::string text);
    std::string_view textOf(const Line& line) const;
    void split(std::string bytes);
    void indexLine(std::size_t index);
    // The key lines of one key, in file order. A key has one line as a rule:
    // that one is kept in place, only further ones in an array of their own,
    // so that indexing a file allocates nothing for most keys.
    class KeyLines {
    public:
        void add(std::size_t index)
        {
            if (count_++ == 0)
                first_ = index;
            else
                more_.push_back(index);
        }
        bool empty() const { return count_ == 0; }
        std::size_t front() const { return first_; }
        template <typename Each>
        void forEach(Each each) const
        {
            if (count_ == 0)
                return;
            each(first_);
            for (std::size_t index : more_)
                each(index);
        }

    private:
        std::size_t count_ = 0;
        std::size_t first_ = 0;
        std::vector<std::size_t> more_;
    };
    // The key lines with this key.
    const KeyLines& linesOf(const std::string& key) const;

    std::string buffer_;
    bool ascii_ = false; // every byte read is ASCII: no line needs checking
    std::vector<Line> lines_;
    std::vector<std::string> texts_;
    // The key lines by key, in file order: a read or write looks once.
    // Looked up by the key's text in the line, without a copy of it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    mutable std::unordered_map<std::string, KeyLines, KeyHash, std::equal_to<>> keyLines_;
    // Only the keys in keyLines_ are indexed; others are looked for on demand.
    bool partial_ = false;
    // The first character and length of each key in keyLines_, one bit a
    // length (from 63 on, one bit for all) under each first character: a key
    // line of a shape that no indexed key has is passed over without hashing
    // its key, as most of other programs' key lines are.
    mutable std::array<std::uint64_t, 256> keyShapes_{};
    static std::uint64_t lengthBit(std::size_t length) { return std::uint64_t{1} << std::min<std::size_t>(length, 63); }
    void noteShape(std::string_view key) const { keyShapes_[static_cast<unsigned char>(key.empty() ? 0 : key[0])] |= lengthBit(key.size()); }
    bool mayBeIndexed(std::string_view key) const
    {
        return (keyShapes_[static_cast<unsigned char>(key.empty() ? 0 : key[0])] & lengthBit(key.size())) != 0;
    }
    bool empty_ = true; // the file had no bytes at all
};

// File operations on the settings file. Each takes the file's path.
namespace SettingsFiles {

inline constexpr const char* kFileName = "~global.cfg";
// The start of the name of the temporary file that a save writes beside the
// settings file; each save adds a suffix of its own, so that two programs
// saving at once never write into one temporary file.
inline constexpr const char* kTempName = "~configtemp";
// The lock file of the saves in a folder: created once, readable and writable
// by its owner alone, and kept, so that no other user can hold the lock.
inline constexpr const char* kLockName = "~configlock";

std::string pathIn(const std::string& folder, const char* name);
// The folder that holds `path` ("." for a bare name).
std::string folderOf(const std::string& path);

// The largest settings file that is read; a save writes a few hundred bytes.
inline constexpr long long kMaxBytes = 16LL << 20;

// True when the settings file opens for reading. Never waits (O_NONBLOCK).
bool exists(const std::string& path);

// Reads the whole settings file. False (with a reason) when it is there but
// cannot be read: also when it is no regular file (a FIFO, a device, a
// folder) or larger than kMaxBytes; such a file is left alone. A missing file
// reads as empty.
bool readAll(const std::string& path, std::string& bytes, std::string& error);

// How a save ended. `DoneUnsynced`: the new file is in place, but its folder
// could not be synced, so that a crash of the system soon after could still
// bring back the old one. `Declined`: the change gave nothing to write, and the
// file was left as it is.
enum class SaveResult { Failed, Done, DoneUnsynced, Declined };

// How long a save waits for another program's save of the same file to end
// before it gives up with a message that the file is busy.
inline constexpr std::chrono::milliseconds kLockWait{3000};
// Changes that wait for the whole program (tests make it short).
void setLockWait(std::chrono::milliseconds wait);

// Replaces the settings file with what `change` makes of its bytes (a missing
// file gives ""); a change that gives nothing leaves the file as it is
// (Declined). The folder of the file, and any missing parent, is created
// first (see makeFolder). Saves of one folder are serialized: from the reading
// of the file to its replacement the folder's lock file (kLockName) is locked
// (flock), so that of two programs saving at once the later one builds on the
// file of the earlier one; a save that cannot have the lock within the lock
// wait fails, and the file stays as it was. The new bytes go into a temporary
// file of a name of its own, which is synced and renamed over the settings
// file, and the folder is synced, so that a failure at any point leaves the
// old file as it was and no reader ever sees half a file. Temporary files that
// saves of this user cut short left behind (their process is gone) are
// removed. Through a symbolic link the target is replaced, in its own folder,
// and the link stays. The file keeps its permissions; a read-only file (no
// write bit for its owner, or not writable for the user) is not replaced.
// Unless Done or Declined, gives a reason.
using Change = std::function<std::optional<std::string>(std::string bytes)>;
SaveResult update(const std::string& path, const Change& change, std::string& error);

// Replaces the settings file with `bytes`, as update does.
SaveResult replace(const std::string& path, const std::string& bytes, std::string& error);

} // namespace SettingsFiles
