/*
 * Keeps string entries in memory and mirrors them to entries.json, setting owner-only modes on the
 * folder and the file. The constructor loads the file once; after that, lookups use the map alone,
 * and each change rewrites the whole file through Write. If the write fails, the map is put back
 * as it was, so memory does not claim what the disk lacks. The lock is held across change and
 * write, which keeps concurrent changes from interleaving.
 */
#include "platform/securestore/SecureStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/Log.h"

namespace folimo {

namespace fs = std::filesystem;

namespace {
// The folder gets 0700, as entering it needs the execute bit, and the file 0600.
constexpr auto kFolderMode = fs::perms::owner_all;
constexpr auto kFileMode = fs::perms::owner_read | fs::perms::owner_write;
}  // namespace

// Members are initialised in declaration order, so folder_ must stay declared before file_, which
// is built from it.
SecureStore::SecureStore(fs::path folder) : folder_(std::move(folder)), file_(folder_ / "entries.json") { Load(); }

std::unique_ptr<SecureStore> SecureStore::CreateDefault(Runtime& runtime) {
    return std::make_unique<SecureStore>(runtime.persistentDataPath() / "secure");
}

// The entries file's text, opened without following a link: a link planted in its place
// would hand its target's contents in and have its target's mode changed.
std::optional<std::string> SecureStore::ReadEntriesFile(std::string& why) const {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // With O_NOFOLLOW, open fails with ELOOP when the last part of the path is a link.
        why = errno == ELOOP ? "is a link; not followed" : "cannot be read";
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat st {};
    // Tested on the open descriptor, so the file checked is the very one that is read, whatever
    // happens to the path meanwhile.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        ::fchmod(fd, 0600);
        text.emplace();
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
            // A signal can interrupt a read before any data arrives; that is retried, not taken as
            // an error.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                // Drops the part already read, so a half-read file is never parsed as if complete.
                text.reset();
                break;
            }
            text->append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!text) why = "cannot be read";
    return text;
}

void SecureStore::Load() {
    std::error_code ec;
    // Looks at the link itself, so even a link to nothing counts as existing and reaches the check
    // below.
    const auto status = fs::symlink_status(file_, ec);
    if (ec || !fs::exists(status)) return;
    PrepareFolder();
    std::string why;
    if (fs::is_symlink(status)) {
        // Left alone, so is its target; the next write replaces the link with a file of our own.
        PlatformLog::Error("secure store: " + file_.string() + " is a link; not followed, the store starts empty");
        return;
    }
    if (auto text = ReadEntriesFile(why)) {
        auto parsed = json::ParseJson(*text, &why);
        if (parsed && parsed->is_object()) {
            // Values that are not strings are skipped, and the next Write, built from entries_,
            // leaves them out.
            for (const auto& [key, value] : parsed->items())
                if (value.is_string()) entries_[key] = value.get<std::string>();
            return;
        }
        // Text that parses but is, say, an array needs its own reason for the log line below.
        if (parsed) why = "is not a JSON object";
    }
    // Kept for whoever can still read it; the store starts empty rather than overwrite it.
    const fs::path aside = file_.string() + ".unreadable";
    fs::rename(file_, aside, ec);
    PlatformLog::Error("secure store: " + file_.string() + " " + why + "; kept as " + aside.string());
}

bool SecureStore::PrepareFolder() {
    if (!Files::CreateDirectories(folder_)) return false;
    std::error_code ec;
    fs::permissions(folder_, kFolderMode, fs::perm_options::replace, ec);
    // Never through a link: its target is not ours.
    std::error_code missing;
    // An absent file reports through missing, not ec; otherwise the first write, with no file yet,
    // could be taken for a failure.
    if (!ec && fs::is_regular_file(fs::symlink_status(file_, missing)))
        fs::permissions(file_, kFileMode, fs::perm_options::replace, ec);
    if (ec) PlatformLog::Error("secure store: cannot protect " + folder_.string() + ": " + ec.message());
    return !ec;
}

bool SecureStore::Write() {
    // An empty store is represented by having no file, so deleting the last entry removes it.
    if (entries_.empty()) return Files::DeleteRecursive(file_);
    if (!PrepareFolder()) return false;
    json::Json object = json::Json::object();
    for (const auto& [key, value] : entries_) object[key] = value;
    return Files::ReplaceAtomically(file_, json::DumpCompact(object), 0600);
}

std::optional<std::string> SecureStore::Get(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    // Returns a copy, which stays valid after the lock is released and the entry changes.
    return it == entries_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

bool SecureStore::Has(std::string_view key) {
    std::lock_guard lock(mutex_);
    return entries_.contains(key);
}

bool SecureStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    // The whole map is copied so that a failed write undoes both cases, a newly added key and an
    // overwritten value.
    auto previous = entries_;
    entries_[std::string(key)] = std::string(value);
    if (Write()) return true;
    entries_ = std::move(previous);
    PlatformLog::Error("secure store: entry " + std::string(key) + " not kept");
    return false;
}

bool SecureStore::Delete(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    // An absent key counts as deleted, and the file is not rewritten.
    if (it == entries_.end()) return true;
    auto previous = entries_;
    entries_.erase(it);
    if (Write()) return true;
    entries_ = std::move(previous);
    PlatformLog::Error("secure store: entry " + std::string(key) + " not deleted");
    return false;
}

bool SecureStore::MoveFromPrefs(PrefsStore& prefs, std::string_view key) {
    auto plain = prefs.FindString(key);
    // The entry must be written here before it leaves prefs: if Set fails, prefs still holds the
    // value and the move can be tried again. An entry already stored under the key is overwritten.
    // Set takes the lock itself, so none is held here.
    if (!plain || !Set(key, *plain)) return false;
    prefs.DeleteKey(key);
    prefs.Save();
    // Logs the key only, keeping the value out of the log.
    PlatformLog::Info("secure store: entry " + std::string(key) + " moved out of the stored settings");
    return true;
}

}  // namespace folimo
