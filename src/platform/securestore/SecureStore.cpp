#include "platform/securestore/SecureStore.h"

#include <system_error>

#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/Log.h"

namespace folimo {

namespace fs = std::filesystem;

namespace {
constexpr auto kFolderMode = fs::perms::owner_all;
constexpr auto kFileMode = fs::perms::owner_read | fs::perms::owner_write;
}  // namespace

SecureStore::SecureStore(fs::path folder) : folder_(std::move(folder)), file_(folder_ / "entries.json") { Load(); }

std::unique_ptr<SecureStore> SecureStore::CreateDefault(Runtime& runtime) {
    return std::make_unique<SecureStore>(runtime.persistentDataPath() / "secure");
}

void SecureStore::Load() {
    if (!Files::Exists(file_)) return;
    PrepareFolder();
    std::string why = "cannot be read";
    if (auto text = Files::ReadText(file_)) {
        auto parsed = json::ParseJson(*text, &why);
        if (parsed && parsed->is_object()) {
            for (const auto& [key, value] : parsed->items())
                if (value.is_string()) entries_[key] = value.get<std::string>();
            return;
        }
        if (parsed) why = "is not a JSON object";
    }
    // Kept for whoever can still read it; the store starts empty rather than overwrite it.
    std::error_code ec;
    const fs::path aside = file_.string() + ".unreadable";
    fs::rename(file_, aside, ec);
    PlatformLog::Error("secure store: " + file_.string() + " " + why + "; kept as " + aside.string());
}

bool SecureStore::PrepareFolder() {
    if (!Files::CreateDirectories(folder_)) return false;
    std::error_code ec;
    fs::permissions(folder_, kFolderMode, fs::perm_options::replace, ec);
    if (!ec && Files::Exists(file_)) fs::permissions(file_, kFileMode, fs::perm_options::replace, ec);
    if (ec) PlatformLog::Error("secure store: cannot protect " + folder_.string() + ": " + ec.message());
    return !ec;
}

bool SecureStore::Write() {
    if (entries_.empty()) return Files::DeleteRecursive(file_);
    if (!PrepareFolder()) return false;
    json::Json object = json::Json::object();
    for (const auto& [key, value] : entries_) object[key] = value;
    return Files::ReplaceAtomically(file_, json::DumpCompact(object), 0600);
}

std::optional<std::string> SecureStore::Get(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    return it == entries_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

bool SecureStore::Has(std::string_view key) {
    std::lock_guard lock(mutex_);
    return entries_.contains(key);
}

bool SecureStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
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
    if (!plain || !Set(key, *plain)) return false;
    prefs.DeleteKey(key);
    prefs.Save();
    PlatformLog::Info("secure store: entry " + std::string(key) + " moved out of the stored settings");
    return true;
}

}  // namespace folimo
