/*
 * Reads, writes, replaces, measures, lists and deletes files through POSIX calls and the
 * error_code forms of std::filesystem, so failures come back as false, nullopt or a shortened
 * list. Text and byte variants share one template for reading and one helper each for plain and
 * atomic writing, and both writers send their bytes through Files::WriteAll. Plain writing
 * truncates the target in place; atomic writing leaves the target alone until a finished temporary
 * file is renamed over it. Helpers that report through errno have to turn it into text before
 * another system call can change it.
 */
#include "platform/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace fs = std::filesystem;

namespace {
// Returns false so that a bool caller can log and leave in one statement; callers that return an
// optional ignore the result and return nullopt themselves.
bool Failed(std::string_view what, const fs::path& path, const std::string& why) {
    PlatformLog::Warning(std::string(what) + " " + path.string() + ": " + why);
    return false;
}

// Reads errno as it is now, so call it right after the failing call, or keep its text before doing
// anything else.
std::string LastError() { return std::strerror(errno); }


// Out is built from a pair of char iterators, which suits both std::string and a vector of bytes.
// An empty file gives an empty Out, not nullopt.
template <class Out>
std::optional<Out> ReadWhole(const fs::path& path) {
    std::error_code ec;
    // Opening a folder for reading can succeed on POSIX systems, so it is ruled out first. An
    // error in ec is ignored here: a missing path is no folder, and the open below reports it.
    if (fs::is_directory(path, ec)) {
        Failed("cannot read", path, "it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Failed("cannot read", path, LastError());
        return std::nullopt;
    }
    Out out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Failed("cannot read", path, "read error");
        return std::nullopt;
    }
    return out;
}

// Truncation happens at open, so a failure midway leaves the target short or empty. The process
// umask may narrow the 0644 of a new file, and an existing file keeps its mode.
bool WriteWhole(const fs::path& path, const char* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failed("cannot write", path, LastError());
    const bool written = Files::WriteAll(fd, data, size);
    // Kept before close, which may overwrite errno with its own result.
    const std::string why = LastError();
    // Closing can report a write error that the system had delayed, so a failed close counts as a
    // failed write.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) return Failed("cannot write", path, written ? LastError() : why);
    return true;
}

bool SyncFolder(const fs::path& folder) {
    // A bare file name such as "save.json" has an empty parent path, which stands for the current
    // folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The order is write, flush, close, rename, flush the folder. If only the last step fails the
// result is false although path already holds the new contents, so false does not prove that the
// old file is still there.
bool Replace(const fs::path& path, const char* data, std::size_t size, unsigned mode) {
    // The temporary file sits in the target's folder because rename cannot cross file systems.
    // mkstemp replaces the six X's in the string itself, so temp afterwards holds the real name.
    std::string temp = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Failed("cannot replace", path, LastError());
    // mkstemp creates the file with mode 0600; fchmod sets the wanted bits exactly, untouched by
    // the umask. The fsync must come before the rename, or a crash could leave the new name
    // pointing at contents that were not yet on disk.
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && Files::WriteAll(fd, data, size) && ::fsync(fd) == 0;
    std::string why = ok ? std::string() : LastError();
    // A close error is recorded only when nothing failed earlier, so the log names the first
    // cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = LastError();
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = LastError();
    }
    // On failure the temporary file is removed, and path has not been touched.
    if (!ok) {
        ::unlink(temp.c_str());
        return Failed("cannot replace", path, why);
    }
    // The rename itself lasts only once the folder's entry is on disk.
    if (!SyncFolder(path.parent_path())) return Failed("cannot flush the folder of", path, LastError());
    return true;
}
}  // namespace

// One write may take fewer bytes than asked: with 10 bytes and a first result of 4, data moves on
// by 4 and the loop continues with 6. Size 0 succeeds without a write. After false, part of the
// data may already be written.
bool Files::WriteAll(int fd, const void* bytes, std::size_t size) {
    const char* data = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

fs::path Files::PersistentDataPath() { return Runtime::Require().persistentDataPath(); }

std::optional<std::string> Files::ReadText(const fs::path& path) { return ReadWhole<std::string>(path); }

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

bool Files::WriteText(const fs::path& path, std::string_view text) { return WriteWhole(path, text.data(), text.size()); }

bool Files::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::ReplaceAtomically(const fs::path& path, std::string_view contents, unsigned mode) {
    return Replace(path, contents.data(), contents.size(), mode);
}

bool Files::ReplaceAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, unsigned mode) {
    return Replace(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), mode);
}

// Links are followed, so a dangling link counts as absent. Errors are not logged.
bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::uintmax_t> Files::Length(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // Only ec tells a failure apart: the size returned with an error is the largest uintmax_t, not
    // zero.
    if (ec) {
        Failed("no length for", path, ec.message());
        return std::nullopt;
    }
    return size;
}

bool Files::CreateDirectories(const fs::path& path) {
    std::error_code ec;
    // The call returns false when the folders already exist, so success is judged by ec alone.
    fs::create_directories(path, ec);
    if (ec) return Failed("cannot create", path, ec.message());
    return true;
}

bool Files::DeleteRecursive(const fs::path& path) {
    std::error_code ec;
    // A missing path is no error: remove_all then reports 0 removed entries and leaves ec clear.
    fs::remove_all(path, ec);
    if (ec) return Failed("cannot delete", path, ec.message());
    return true;
}

std::vector<std::string> Files::ListSubFolders(const fs::path& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // Stepping with increment(ec) avoids the exception that ++ could throw. An error midway ends
    // the loop, and the names found so far are still returned.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so an entry whose status cannot be read is skipped without ending
        // the listing.
        std::error_code statusError;
        if (fs::is_directory(it->symlink_status(statusError))) names.push_back(it->path().filename().string());
    }
    if (ec) Failed("cannot list", path, ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::uint64_t> Files::FreeSpace(const fs::path& path) {
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) {
        Failed("no free space for", path, LastError());
        return std::nullopt;
    }
    // f_bavail counts blocks of f_frsize bytes: 1000 blocks of 4096 give 4096000. Widening before
    // the multiplication keeps the product from overflowing where the fields are 32 bits wide.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace folimo
