/*
 * Keeps typed settings in one SQLite table. Public calls take mutex_, directly or through Put, Get
 * or Run, and then StepOnce prepares, binds and steps a single statement inside Attempt. When
 * SQLite reports damage, Attempt closes the connection, moves the file aside, opens a fresh one
 * and runs the statement once more. If no file can be opened, an in-memory database takes over.
 * The connection db_ may be replaced during a call, so it must be used only under the lock.
 */
#include "platform/prefs/PrefsStore.h"

#include <system_error>

#include <sqlite3.h>

#include "platform/runtime/Log.h"

namespace folimo {

namespace fs = std::filesystem;

namespace {
// Run at every open, so the table is created only if absent. The primary key allows one row per
// key, whatever its kind; value has no declared type, so it keeps the type it was bound with.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    // A secret moved to the secure store must not linger in free pages.
    "PRAGMA secure_delete=ON;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";

// Owns one prepared statement.
class Statement {
public:
    // A failed prepare leaves stmt_ null, which callers test through operator bool; finalizing
    // null does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// sqlite3_errmsg tells of the latest call on the connection, so log before using or closing it
// again.
void LogError(std::string_view what, sqlite3* db) {
    PlatformLog::Error("stored settings: " + std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// Only these codes condemn the file. A full disk or a locked database must not cause it to be
// moved aside.
bool IsDamage(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }
}  // namespace

// Tries the file, then a fresh file if the first was damaged, then memory. Other open errors skip
// the middle step and leave the file where it is.
PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) {
    int rc = Open(file_.c_str());
    if (IsDamage(rc)) {
        MoveAside();
        rc = Open(file_.c_str());
    }
    if (rc == SQLITE_OK) return;
    PlatformLog::Error("stored settings: no database at " + file_.string() + "; values last for this run only");
    Open(":memory:");
}

PrefsStore::~PrefsStore() { sqlite3_close(db_); }

std::unique_ptr<PrefsStore> PrefsStore::CreateDefault(Runtime& runtime) {
    return std::make_unique<PrefsStore>(runtime.persistentDataPath() / "prefs.sqlite3");
}

int PrefsStore::Open(const char* name) {
    int rc = sqlite3_open_v2(name, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = Prepare();
    if (rc == SQLITE_OK) return rc;
    // SQLite usually hands out a connection even when opening fails: its message is read first,
    // then it is closed. db_ is left null after a failure.
    LogError("cannot open " + std::string(name), db_);
    sqlite3_close(db_);
    db_ = nullptr;
    return rc;
}

int PrefsStore::Prepare() {
    if (int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK) return rc;
    // Damage inside a readable file shows only here, not at open.
    Statement check(db_, "PRAGMA quick_check;");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return sqlite3_errcode(db_);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") return SQLITE_CORRUPT;
    // A table of another shape (a changed byte in its stored definition passes the check)
    // would fail every read and write: it counts as damage too.
    Statement columns(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid;");
    // Joins the column names in table order, so one comparison checks names, count and order; a
    // table without its last column gives "key kind ".
    std::string names;
    while (columns && sqlite3_step(columns.get()) == SQLITE_ROW)
        names.append(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0))).append(" ");
    return names == "key kind value " ? SQLITE_OK : SQLITE_CORRUPT;
}

void PrefsStore::MoveAside() {
    std::error_code ec;
    // The side files go along: the -wal file may hold the newest commits, and must not be left
    // beside a new database. The connection has to be closed before this runs.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = file_.string() + suffix;
        // The error-code forms do not throw. An earlier .corrupt copy is replaced.
        if (fs::exists(from, ec)) fs::rename(from, file_.string() + ".corrupt" + suffix, ec);
    }
    PlatformLog::Error("stored settings: unreadable database kept as " + file_.string() + ".corrupt; starting anew");
}

// Runs step at most twice and expects the caller to hold mutex_. The step must read db_ when it
// runs, not keep a copy, and must finalize its statement before returning, or the close below
// would be refused.
int PrefsStore::Attempt(const std::function<int()>& step) {
    const int rc = step();
    if (!IsDamage(rc)) return rc;
    // Damage the open check missed shows at a read or a write: the file goes aside as at
    // open and the store goes on fresh, so one bad page does not break it for good.
    sqlite3_close(db_);
    db_ = nullptr;
    MoveAside();
    if (Open(file_.c_str()) != SQLITE_OK) {
        PlatformLog::Error("stored settings: no database at " + file_.string() + "; values last for this run only");
        Open(":memory:");
    }
    // Now on an empty database: a write is stored, a read finds no row. The result stands even if
    // it is an error.
    return step();
}

// Returns the raw SQLite code. bind may run twice, once per attempt; read runs at most once, since
// a row ends the attempts.
int PrefsStore::StepOnce(const char* sql, const Column& bind, const Column& read) {
    return Attempt([&] {
        Statement stmt(db_, sql);
        // Without a connection there is no error code to ask for.
        if (!stmt) return db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
        bind(stmt.get());
        const int rc = sqlite3_step(stmt.get());
        // Called while the statement is alive, because column pointers die with it.
        if (rc == SQLITE_ROW && read) read(stmt.get());
        return rc;
    });
}

namespace {
bool Stepped(int rc) { return rc == SQLITE_DONE || rc == SQLITE_ROW; }
}  // namespace

// The caller's bind fills parameter 3. Replacing by key also replaces the kind: SetInt on a key
// that held text makes FindString come back empty.
bool PrefsStore::Put(std::string_view key, Kind kind, const Column& bind) {
    std::lock_guard lock(mutex_);
    const int rc = StepOnce("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3);",
                            [&](sqlite3_stmt* stmt) {
                                // The length is passed because a string_view need not end in a
                                // zero byte; SQLITE_TRANSIENT makes SQLite take its own copy.
                                sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                                sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
                                bind(stmt);
                            },
                            nullptr);
    if (Stepped(rc)) return true;
    LogError("cannot write " + std::string(key), db_);
    return false;
}

// When no row has both this key and this kind, read is not called and the caller's optional stays
// empty.
void PrefsStore::Get(std::string_view key, Kind kind, const Column& read) {
    std::lock_guard lock(mutex_);
    const int rc = StepOnce("SELECT value FROM prefs WHERE key = ?1 AND kind = ?2;",
                            [&](sqlite3_stmt* stmt) {
                                sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                                sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
                            },
                            read);
    if (!Stepped(rc)) LogError("cannot read " + std::string(key), db_);
}

// For statements without a result to read. A null key means that the SQL has no parameter; what
// only begins the log message.
bool PrefsStore::Run(const char* sql, const std::string_view* key, std::string_view what) {
    std::lock_guard lock(mutex_);
    const int rc = StepOnce(
        sql,
        [&](sqlite3_stmt* stmt) {
            if (key) sqlite3_bind_text(stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
        },
        nullptr);
    if (Stepped(rc)) return true;
    std::string message(what);
    if (key) message.append(" ").append(*key);
    LogError(message, db_);
    return false;
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, Kind::String, [value](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    return Put(key, Kind::Int, [value](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 3, value); });
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    // Widening a finite float to double is exact, so FindFloat narrows it back to the same value.
    return Put(key, Kind::Float, [value](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 3, value); });
}

std::optional<std::string> PrefsStore::FindString(std::string_view key) {
    std::optional<std::string> out;
    Get(key, Kind::String, [&out](sqlite3_stmt* row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        // The byte count keeps texts with embedded zero bytes whole. A stored NULL becomes an
        // empty string, which differs from no value at all.
        out.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    });
    return out;
}

std::optional<int> PrefsStore::FindInt(std::string_view key) {
    std::optional<int> out;
    Get(key, Kind::Int, [&out](sqlite3_stmt* row) { out = sqlite3_column_int(row, 0); });
    return out;
}

std::optional<float> PrefsStore::FindFloat(std::string_view key) {
    std::optional<float> out;
    Get(key, Kind::Float, [&out](sqlite3_stmt* row) { out = static_cast<float>(sqlite3_column_double(row, 0)); });
    return out;
}

// Looks at the key alone, whatever its kind. False also covers a failed read.
bool PrefsStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const int rc = StepOnce(
        "SELECT 1 FROM prefs WHERE key = ?1;",
        [&](sqlite3_stmt* stmt) { sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT); },
        nullptr);
    return rc == SQLITE_ROW;
}

bool PrefsStore::DeleteKey(std::string_view key) { return Run("DELETE FROM prefs WHERE key = ?1;", &key, "cannot delete"); }

bool PrefsStore::DeleteAll() { return Run("DELETE FROM prefs;", nullptr, "cannot delete all"); }

// Each write has already been committed on its own; this copies the write-ahead log into the main
// file and cuts the log to zero length.
bool PrefsStore::Save() { return Run("PRAGMA wal_checkpoint(TRUNCATE);", nullptr, "cannot save"); }

}  // namespace folimo
