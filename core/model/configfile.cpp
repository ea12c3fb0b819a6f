#include "configfile.h"

#include "textencoding.h"

#include "filedescriptor.h"
#include "settingsfolder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string reason(int error)
{
    return std::strerror(error);
}

} // namespace

void ConfigFile::addLine(std::size_t begin, std::size_t size)
{
    lines_.push_back(Line{begin, size});
    const std::string_view bytes(buffer_.data() + begin, size);
    if (!ascii_ && !isValidUtf8(bytes))
        setText(lines_.back(), windows1252ToUtf8(bytes));
    indexLine(lines_.size() - 1);
}

void ConfigFile::addWritten(std::string text)
{
    lines_.push_back(Line{0, 0, kBytes, true});
    setText(lines_.back(), std::move(text));
    indexLine(lines_.size() - 1);
}

void ConfigFile::setText(Line& line, std::string text)
{
    if (line.text != kBytes) {
        texts_[line.text] = std::move(text);
        return;
    }
    line.text = static_cast<std::uint32_t>(texts_.size());
    texts_.push_back(std::move(text));
}

std::string_view ConfigFile::textOf(const Line& line) const
{
    return line.text != kBytes ? std::string_view(texts_[line.text]) : std::string_view(buffer_.data() + line.begin, line.size);
}

std::vector<std::string> ConfigFile::lines() const
{
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const Line& line : lines_)
        texts.emplace_back(textOf(line));
    return texts;
}

ConfigFile ConfigFile::parse(std::string bytes, const std::vector<std::string>& keys)
{
    ConfigFile file;
    file.partial_ = true;
    file.keyLines_.reserve(keys.size());
    for (const std::string& key : keys) {
        file.keyLines_[key];
        file.noteShape(key);
    }
    file.split(std::move(bytes));
    return file;
}

ConfigFile ConfigFile::parse(std::string bytes)
{
    ConfigFile file;
    file.split(std::move(bytes));
    return file;
}

void ConfigFile::split(std::string bytes)
{
    ConfigFile& file = *this;
    file.empty_ = bytes.empty();
    file.buffer_ = std::move(bytes);
    // Plain ASCII, the usual settings file, is valid UTF-8 as a whole.
    file.ascii_ = isAscii(file.buffer_);
    // A settings file of the programs' own is some twenty lines: room for
    // those at once, more as a larger file needs.
    file.lines_.reserve(std::min<std::size_t>(file.buffer_.size() / 8 + 1, 64));
    const std::string& all = file.buffer_;
    // Line ends found with the library's fast search for each of CR and LF.
    std::size_t nextCr = all.find('\r');
    std::size_t nextLf = all.find('\n');
    std::size_t start = 0;
    for (;;) {
        std::size_t end = std::min(nextCr, nextLf);
        if (end == std::string::npos)
            break;
        file.addLine(start, end - start);
        if (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n')
            ++end;
        start = end + 1;
        if (nextCr != std::string::npos && nextCr < start)
            nextCr = all.find('\r', start);
        if (nextLf != std::string::npos && nextLf < start)
            nextLf = all.find('\n', start);
    }
    if (start < all.size())
        file.addLine(start, all.size() - start);
}

namespace {
// Where the key of a key line ends: its first ":" after the leading "~". A
// line without one counts as a key line whose empty key matches no key.
std::size_t keyEnd(std::string_view line)
{
    return line.empty() || line[0] != '~' ? std::string_view::npos : line.find(':', 1);
}

} // namespace

void ConfigFile::indexLine(std::size_t index)
{
    const std::string_view line = textOf(lines_[index]);
    const auto colon = keyEnd(line);
    if (colon == std::string_view::npos)
        return;
    const std::string_view key = line.substr(1, colon - 1);
    if (partial_ && !mayBeIndexed(key))
        return;
    if (const auto found = keyLines_.find(key); found != keyLines_.end())
        found->second.add(index);
    else if (!partial_)
        keyLines_[std::string(key)].add(index);
}

const ConfigFile::KeyLines& ConfigFile::linesOf(const std::string& key) const
{
    if (const auto found = keyLines_.find(key); found != keyLines_.end() || !partial_) {
        static const KeyLines none;
        return found != keyLines_.end() ? found->second : none;
    }
    KeyLines& lines = keyLines_[key];
    noteShape(key); // a line written with this key later is indexed too
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const std::string_view line = textOf(lines_[index]);
        if (keyEnd(line) == key.size() + 1 && line.substr(1, key.size()) == key)
            lines.add(index);
    }
    return lines;
}

std::string ConfigFile::read(const std::string& key) const
{
    const KeyLines& lines = linesOf(key);
    if (lines.empty())
        return {};
    return std::string(textOf(lines_[lines.front()]).substr(key.size() + 2));
}

namespace {
// A line of the file never holds a line break: each CR or LF that a caller
// hands in becomes a blank, as a single-line field shows it.
std::string withoutLineBreaks(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}
} // namespace

void ConfigFile::write(const std::string& key, const std::string& value, const std::string& titleLine)
{
    if (empty_) {
        addWritten(withoutLineBreaks(titleLine));
        empty_ = false;
    }
    const std::string replacement = withoutLineBreaks("~" + key + ":" + value);
    const KeyLines& lines = linesOf(key);
    // A key that holds a line break is written with blanks: its line then
    // carries another key, under which it is indexed.
    if (lines.empty() || replacement.compare(1, key.size(), key) != 0) {
        addWritten(replacement);
        return;
    }
    lines.forEach([&](std::size_t index) {
        setText(lines_[index], replacement);
        lines_[index].written = true;
    });
}

std::string ConfigFile::text() const
{
    // A line read goes back as the bytes it was read from; a line written
    // goes out as its text, in UTF-8.
    const auto out = [this](const Line& line) {
        return line.written ? std::string_view(texts_[line.text]) : std::string_view(buffer_.data() + line.begin, line.size);
    };
    std::size_t size = 0;
    for (const Line& line : lines_)
        size += out(line).size() + 2;
    std::string text;
    text.reserve(size);
    for (const Line& line : lines_)
        text.append(out(line)).append("\r\n");
    return text;
}

namespace SettingsFiles {

std::string pathIn(const std::string& folder, const char* name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// Calls a system call again for as long as a signal interrupts it.
template <typename Call>
auto retryOnInterrupt(Call call)
{
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

// Opens the settings file for reading without waiting: a FIFO without a
// writer, or a device, would otherwise hold the program at start-up.
FileDescriptor openForReading(const std::string& path)
{
    return FileDescriptor(retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
}

const std::string kNotRead = "The file could not be read: ";
const std::string kTooLarge = "it is larger than 16 MiB.";
const std::string kLeftAlone = " It was left as it is.";

} // namespace

bool exists(const std::string& path)
{
    return openForReading(path).isOpen();
}

bool readAll(const std::string& path, std::string& bytes, std::string& error)
{
    bytes.clear();
    const FileDescriptor file = openForReading(path);
    if (!file.isOpen()) {
        if (errno == ENOENT)
            return true;
        error = reason(errno);
        return false;
    }
    // Only a regular file of a sane size is read: a FIFO, a device or a folder
    // under the settings name, or a file far beyond anything a save writes, is
    // somebody else's and stays as it is.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        error = reason(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxBytes) {
        error = kNotRead + (S_ISREG(info.st_mode) ? kTooLarge : "it is not a regular file.") + kLeftAlone;
        return false;
    }
    // Read straight into the string, sized for the file at once. The file
    // may grow while it is read: room for one byte beyond its size, and then
    // beyond the limit, shows that.
    const auto limit = static_cast<std::size_t>(kMaxBytes) + 1;
    bytes.resize(std::min(static_cast<std::size_t>(info.st_size) + 1, limit));
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used == limit) {
                error = kNotRead + kTooLarge + kLeftAlone;
                bytes.clear();
                return false;
            }
            bytes.resize(std::min(std::max(used * 2, std::size_t{65536}), limit));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = reason(errno);
            bytes.clear();
            return false;
        }
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    return true;
}

namespace {

// The file that the settings path finally names: symbolic links are followed
// (a relative one from the folder it lies in) up to a path that is no link,
// whether or not that exists yet. False with a reason when a link cannot be
// read or the chain does not end.
bool followLinks(std::string path, std::string& target, std::string& error)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                error = path + ": " + reason(errno);
                return false;
            }
            target = path;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = path;
            return true;
        }
        char link[4096];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof link) {
            error = path + ": " + reason(length < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        const std::string next(link, static_cast<std::size_t>(length));
        path = !next.empty() && next.front() == '/' ? next : pathIn(folderOf(path), next.c_str());
    }
    error = path + ": " + reason(ELOOP);
    return false;
}

// Whether the settings file may be replaced. A rename replaces any file in a
// folder that the user may write to, so the file's own permission is checked
// here: it is read-only when its owner has no write bit (which holds for
// root too, who may write anything), or when the user may not write it.
bool isReadOnly(const std::string& path, const struct stat& info)
{
    if ((info.st_mode & S_IWUSR) == 0)
        return true;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
}

// A name for the temporary file that no other save uses at the same time:
// the process and a count of its saves. O_EXCL makes sure of it (and follows
// no link); a name that is taken, such as a leftover of a save that was cut
// short, is passed over.
FileDescriptor createTemporary(const std::string& folder, std::string& temp)
{
    static std::atomic<unsigned long> count{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = pathIn(folder, kTempName) + "-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
        FileDescriptor file(retryOnInterrupt(
            [&] { return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644); }));
        if (file.isOpen() || errno != EEXIST)
            return file;
    }
    return FileDescriptor();
}

std::atomic<long long> lockWaitMs{kLockWait.count()};
constexpr std::chrono::milliseconds kLockPoll{10};

// Holds the folder of the settings file open, and the folder's lock file
// locked against other saves, for as long as it lives. The lock belongs to the
// open lock file: it ends when that is closed, also when a program ends in the
// middle of its save. The lock file is created by the first save, readable and
// writable by its owner alone, and kept: another user who may read the folder
// cannot open it, and so cannot hold saves there up. The folder's descriptor
// syncs the folder after the rename.
class FolderLock {
public:
    // Opens the folder and takes its lock, asking again every few
    // milliseconds while another save holds it, up to the lock wait. False
    // with a reason when the folder or its lock file cannot be opened, or the
    // lock stays taken.
    bool take(const std::string& folder, std::string& error)
    {
        folder_.reset(retryOnInterrupt([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
        if (!folder_.isOpen()) {
            error = folder + ": " + reason(errno);
            return false;
        }
        const std::string name = pathIn(folder, kLockName);
        lock_.reset(retryOnInterrupt(
            [&] { return ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600); }));
        if (!lock_.isOpen()) {
            error = name + ": " + reason(errno);
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs.load());
        while (retryOnInterrupt([&] { return ::flock(lock_.get(), LOCK_EX | LOCK_NB); }) != 0) {
            // A file system that locks no files (some network file systems)
            // saves as it did before there were locks.
            if (errno != EWOULDBLOCK)
                return true;
            if (std::chrono::steady_clock::now() >= deadline) {
                error = "The file is busy: another program is saving it. It was left as it is.";
                return false;
            }
            std::this_thread::sleep_for(kLockPoll);
        }
        return true;
    }

    int fd() const { return folder_.get(); }

private:
    FileDescriptor folder_;
    FileDescriptor lock_;
};

// The process number in the name of a temporary file that a save made
// ("~configtemp-<process>-<count>"), or 0 for any other name.
pid_t processOfTemporary(std::string_view name)
{
    const std::string_view prefix = kTempName;
    if (name.substr(0, prefix.size()) != prefix || name.size() <= prefix.size() || name[prefix.size()] != '-')
        return 0;
    name.remove_prefix(prefix.size() + 1);
    const auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size() || dash > 9)
        return 0;
    const auto digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(name.substr(0, dash)) || !digits(name.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// Removes the temporary files in `folder` that saves of this user cut short:
// of that name only, regular files owned by the user, whose process is gone.
// Runs under the folder's lock, when no save of the folder is under way.
void removeLeftovers(const std::string& folder)
{
    std::error_code failed;
    std::filesystem::directory_iterator entries(folder, failed);
    for (; !failed && entries != std::filesystem::directory_iterator(); entries.increment(failed)) {
        const std::string name = entries->path().filename().string();
        const pid_t process = processOfTemporary(name);
        if (process <= 0 || process == ::getpid())
            continue;
        struct stat info {};
        const std::string path = pathIn(folder, name.c_str());
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (::kill(process, 0) != 0 && errno == ESRCH)
            ::unlink(path.c_str());
    }
}

} // namespace

void setLockWait(std::chrono::milliseconds wait)
{
    lockWaitMs = wait.count();
}

SaveResult update(const std::string& path, const Change& change, std::string& error)
{
    // The user's configuration folder may not exist before the first save.
    if (!makeFolder(folderOf(path), error))
        return SaveResult::Failed;
    // Through a symbolic link the link stays and its target is replaced: the
    // temporary file goes beside the target, so that the rename stays within
    // one folder and one file system, and the lock is that folder's.
    std::string target;
    if (!followLinks(path, target, error))
        return SaveResult::Failed;
    const std::string targetFolder = folderOf(target);
    FolderLock lock;
    if (!lock.take(targetFolder, error))
        return SaveResult::Failed;

    std::string bytes;
    if (!readAll(target, bytes, error))
        return SaveResult::Failed;

    // An existing file keeps its permissions; a new one gets 0644 less the
    // umask.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) {
        error = target + ": " + reason(errno);
        return SaveResult::Failed;
    }
    if (replacing && !S_ISREG(old.st_mode)) {
        error = target + " is not a regular file. It was left as it is.";
        return SaveResult::Failed;
    }
    if (replacing && isReadOnly(target, old)) {
        error = "The file is read-only. It was left as it is.";
        return SaveResult::Failed;
    }
    std::optional<std::string> changed = change(std::move(bytes));
    if (!changed)
        return SaveResult::Declined;
    const std::string& text = *changed;
    removeLeftovers(targetFolder);

    std::string temp;
    FileDescriptor file = createTemporary(targetFolder, temp);
    if (!file.isOpen()) {
        error = temp + ": " + reason(errno);
        return SaveResult::Failed;
    }
    // Until the rename has put it in place, a failure closes the temporary
    // file (where it is still open) and removes it.
    const auto fail = [&](const std::string& failed, int failure) {
        error = failed + ": " + reason(failure);
        file.reset();
        ::unlink(temp.c_str());
        return SaveResult::Failed;
    };
    if (replacing && ::fchmod(file.get(), old.st_mode & 07777) != 0)
        return fail(temp, errno);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put =
            retryOnInterrupt([&] { return ::write(file.get(), text.data() + written, text.size() - written); });
        if (put < 0)
            return fail(temp, errno);
        written += static_cast<std::size_t>(put);
    }
    if (retryOnInterrupt([&] { return ::fsync(file.get()); }) != 0)
        return fail(temp, errno);
    // The descriptor is gone even when close is interrupted; the data is on
    // disk already.
    if (!file.close() && errno != EINTR)
        return fail(temp, errno);
    if (retryOnInterrupt([&] { return ::rename(temp.c_str(), target.c_str()); }) != 0)
        return fail(target, errno);

    // The rename is an entry of the folder: only a sync of the folder makes it
    // survive a crash. A file system that cannot sync folders says EINVAL.
    if (retryOnInterrupt([&] { return ::fsync(lock.fd()); }) != 0 && errno != EINVAL) {
        error = "The new file is in place, but its folder could not be synced: " + reason(errno);
        return SaveResult::DoneUnsynced;
    }
    return SaveResult::Done;
}

SaveResult replace(const std::string& path, const std::string& bytes, std::string& error)
{
    return update(path, [&bytes](std::string) { return std::optional<std::string>(bytes); }, error);
}

} // namespace SettingsFiles
