#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Runtime.h"

namespace folimo {

class PrefsStore;

// Protected storage for the few secret entries (saved logins): one file of mode 0600 in a
// folder of mode 0700, replaced atomically on every change and removed when it holds
// nothing. Values never reach the log.
class SecureStore : public RuntimeService {
public:
    explicit SecureStore(std::filesystem::path folder);

    // The folder "secure" in the Runtime's persistent data folder.
    static std::unique_ptr<SecureStore> CreateDefault(Runtime& runtime);

    std::optional<std::string> Get(std::string_view key);
    bool Set(std::string_view key, std::string_view value);
    // True when the entry is gone (also when there was none).
    bool Delete(std::string_view key);
    bool Has(std::string_view key);

    // Moves a plain string entry of the settings store in here; the plain one is deleted only
    // once this store holds the value. False when there was none or it could not be kept.
    bool MoveFromPrefs(PrefsStore& prefs, std::string_view key);

    const std::filesystem::path& file() const { return file_; }

private:
    void Load();
    std::optional<std::string> ReadEntriesFile(std::string& why) const;
    bool PrepareFolder();
    bool Write();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace folimo
