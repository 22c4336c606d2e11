#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Runtime.h"

struct sqlite3;
struct sqlite3_stmt;

namespace folimo {

// The stored-settings store: one SQLite database in the persistent data folder, every set
// committed at once in its own transaction, so a crash loses nothing that was set.
//
// A key holds one value of one type. Setting a key replaces its value whatever type it had;
// reading it as another type gives the default (a string "5" is not the int 5). Keys are
// case-sensitive. A database that cannot be read is moved aside as "<file>.corrupt" and a new
// one is started; when none can be opened, values last for this run only.
class PrefsStore : public RuntimeService {
public:
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The database "prefs.sqlite3" in the Runtime's persistent data folder.
    static std::unique_ptr<PrefsStore> CreateDefault(Runtime& runtime);

    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);

    // The value when key holds one of that type.
    std::optional<std::string> FindString(std::string_view key);
    std::optional<int> FindInt(std::string_view key);
    std::optional<float> FindFloat(std::string_view key);

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Sets are already on disk; this folds the write-ahead log into the database file and empties the log.
    bool Save();

    const std::filesystem::path& file() const { return file_; }

private:
    enum class Kind { String = 0, Int = 1, Float = 2 };
    using Column = std::function<void(sqlite3_stmt*)>;

    // An SQLite result code; a file that fails its check counts as SQLITE_CORRUPT.
    int Open(const char* name);
    int Prepare();
    void MoveAside();
    // Runs step; when it meets damage, moves the file aside, starts a fresh one and runs it again.
    int Attempt(const std::function<int()>& step);
    // One prepared statement stepped once: bind fills its parameters, read takes a row it gives.
    int StepOnce(const char* sql, const Column& bind, const Column& read);
    // bind puts the value into parameter 3; read takes it from column 0 of the row found.
    bool Put(std::string_view key, Kind kind, const Column& bind);
    void Get(std::string_view key, Kind kind, const Column& read);
    // One statement, with key bound to ?1 when given.
    bool Run(const char* sql, const std::string_view* key, std::string_view what);

    std::filesystem::path file_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace folimo
