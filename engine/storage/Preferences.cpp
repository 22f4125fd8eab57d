#include "engine/storage/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FrameGatherVfs.h"
#include "engine/storage/SaveBatch.h"

namespace {

// Statements are prepared once with bound parameters: keys come from callers and stored data,
// so they are never pasted into SQL text.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql) {
        if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &_stmt, nullptr) != SQLITE_OK) {
            _stmt = nullptr;
        }
    }
    Statement(Statement&& other) noexcept : _stmt(other._stmt) { other._stmt = nullptr; }
    Statement& operator=(Statement&& other) noexcept {
        if (this != &other) {
            sqlite3_finalize(_stmt);
            _stmt = other._stmt;
            other._stmt = nullptr;
        }
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_stmt); }

    sqlite3_stmt* Get() const { return _stmt; }
    explicit operator bool() const { return _stmt != nullptr; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// Resets a statement when a call is done with it, so no read stays open between calls.
class Use {
public:
    explicit Use(sqlite3_stmt* stmt) : _stmt(stmt) {}
    ~Use() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* _stmt;
};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

std::string DbError(sqlite3* db, const char* what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

// The layout files are kept in: a plain table with a row per key on 2 KB pages. A saved game
// (2 to 2.5 KB, stored at a size kept from save to save) starts in its row's page and goes on in
// one or two pages of its own; a new one of the same size is written over it in place, and the
// commit holds only the pages whose bytes changed: most saves change the record's second half
// (the piles, a bot's hand) and commit one 2 KB page, where 4 KB pages committed the one page
// holding it all. In the key-ordered table (WITHOUT ROWID) earlier files have, a value spills
// past a quarter of a page: a save wrote its page, the overflow and the first page. Files on
// pages of another size (4 KB before) are rebuilt once.
constexpr int kPageSize = 2048;
constexpr int kCheckpointFrames = 128;

// Only a file SQLite itself calls damaged is moved aside; a busy or unwritable one is left alone.
bool IsDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the first row of a query, or empty.
std::string AnswerOf(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) answer = text;
    sqlite3_finalize(s);
    return answer;
}

// A file in an earlier layout is rebuilt once: its rows move to a plain table in one transaction,
// then the file is rewritten with 4 KB pages. Both steps run under a rollback journal, so a kill
// leaves the file whole, in the old layout or between the two, and the next open goes on from
// there. A failure is logged and the file is used as it is; every statement works on both layouts.
void Relayout(sqlite3* db) {
    const std::string table = AnswerOf(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'");
    const bool keyOrdered = table.find("WITHOUT ROWID") != std::string::npos;
    if (!keyOrdered && AnswerOf(db, "PRAGMA page_size") == std::to_string(kPageSize)) return;
    Exec(db, "PRAGMA journal_mode=DELETE");  // pages change size only outside the write-ahead log
    bool ok = !keyOrdered || Exec(db,
                                  "BEGIN IMMEDIATE;"
                                  "CREATE TABLE preferences_rows (key TEXT PRIMARY KEY NOT NULL, value);"
                                  "INSERT INTO preferences_rows (key, value) SELECT key, value FROM preferences;"
                                  "DROP TABLE preferences;"
                                  "ALTER TABLE preferences_rows RENAME TO preferences;"
                                  "COMMIT;");
    if (!ok) Exec(db, "ROLLBACK");
    ok = ok && Exec(db, "PRAGMA page_size=" + std::to_string(kPageSize) + ";VACUUM;");
    if (!ok) EngineLog::Warning("Preferences: the file keeps its earlier layout: " + DbError(db, "rebuild"));
    if (!Exec(db, "PRAGMA journal_mode=WAL"))
        EngineLog::Warning("Preferences: no write-ahead log after the rebuild: " + DbError(db, "set-up"));
}

// Before the library's first use: no count of the memory it holds (nothing here reads it), so
// an allocation takes no global lock. Once the library runs the setting is refused, harmlessly.
void ConfigureLibrary() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

// Opens the database and proves it readable; returns the error text on failure and whether
// the file's content is at fault.
DbHandle OpenAndCheck(const std::string& name, int flags, std::string& error, bool& damaged) {
    damaged = false;
    ConfigureLibrary();
    sqlite3* raw = nullptr;
    // A store is used from the game's thread only (its cache of keys is unguarded too), so the
    // connection takes no lock of its own around every call.
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, FrameGatherVfs::Name());
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        error = DbError(raw, "open");
        damaged = IsDamaged(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);
    // The process owns its file while it runs: the lock is held from the first read to the close
    // (the store answers reads from memory, so a second writer would be overwritten anyway), and
    // the write-ahead log's index lives in memory, not in a shared file locked at every commit.
    // Another process that opens the file meanwhile finds it busy and keeps its store in memory.
    // The log is copied back into the file every kCheckpointFrames commits rather than every
    // thousand: a log of one page written over and over stays small and warm in the caches.
    // A deleted row's bytes are left in the pages it frees rather than zeroed (the library's
    // build zeroes them by default): nothing stored here is secret, and a finished game's record
    // or a batch's journal then frees its pages without writing them to the log.
    const std::string setup = "PRAGMA page_size=" + std::to_string(kPageSize) +
                              ";"
                              "PRAGMA locking_mode=EXCLUSIVE;"
                              "PRAGMA secure_delete=OFF;"
                              "PRAGMA journal_mode=WAL;"
                              "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointFrames) + ";"
                              "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value);";
    if (const int setupRc = sqlite3_exec(raw, setup.c_str(), nullptr, nullptr, nullptr); setupRc != SQLITE_OK) {
        error = DbError(raw, "set-up");
        damaged = IsDamaged(setupRc);
        return nullptr;
    }
    // A damaged file may open fine and only fail later; a quick check reads every page now.
    sqlite3_stmt* check = nullptr;
    bool ok = false;
    int checkRc = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
    if (checkRc == SQLITE_OK) checkRc = sqlite3_step(check);
    if (checkRc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = text && std::string_view(text) == "ok";
        if (!ok) {
            error = std::string("check: ") + (text ? text : "no result");
            damaged = true;
        }
    } else {
        error = DbError(raw, "check");
        damaged = IsDamaged(checkRc);
    }
    sqlite3_finalize(check);
    if (!ok) return nullptr;
    Relayout(raw);
    return db;
}

class SqlitePreferences final : public Preferences {
public:
    explicit SqlitePreferences(DbHandle db) : _db(std::move(db)) {
        if (!_db) return;  // every call then gives its default
        _get = Statement(_db.get(), "SELECT value, rowid FROM preferences WHERE key = ?1");
        _rowidOf = Statement(_db.get(), "SELECT rowid FROM preferences WHERE key = ?1");
        // A key whose row is known is written straight into that row: the upsert first makes a
        // new row number and looks the key up in its index, every save of the game in progress.
        // The row numbers kept are those of this store's own writes and reads (it is the file's
        // only writer), and all of them are forgotten when a statement fails (a failure may have
        // rolled back rows they name), so the row is the key's without reading its key again.
        _update = Statement(_db.get(), "UPDATE preferences SET value = ?2 WHERE rowid = ?3");
        // A key already there gets its value written over in its row (a replace would delete the
        // row and add another, writing the key's index page too).
        _set = Statement(_db.get(),
                         "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        _delete = Statement(_db.get(), "DELETE FROM preferences WHERE key = ?1");
        _deleteAll = Statement(_db.get(), "DELETE FROM preferences");
        // A batch at the end of every game: its statements are prepared once too.
        _begin = Statement(_db.get(), "BEGIN IMMEDIATE");
        _commit = Statement(_db.get(), "COMMIT");
        _rollback = Statement(_db.get(), "ROLLBACK");
    }
    ~SqlitePreferences() override {
        CommitPendingDeletes();
        // Statements go before the connection.
        _get = {};
        _rowidOf = {};
        _update = {};
        _set = {};
        _delete = {};
        _deleteAll = {};
        _begin = {};
        _commit = {};
        _rollback = {};
    }

    int GetInt(const std::string& key, int defaultValue) const override {
        const Cached& c = Lookup(key);
        return c.type == SQLITE_INTEGER ? static_cast<int>(c.integer) : defaultValue;
    }

    float GetFloat(const std::string& key, float defaultValue) const override {
        const Cached& c = Lookup(key);
        return c.type == SQLITE_FLOAT ? static_cast<float>(c.real) : defaultValue;
    }

    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        const Cached& c = Lookup(key);
        return c.type == SQLITE_TEXT ? c.text : defaultValue;
    }

    void SetInt(const std::string& key, int value) override {
        Value v;
        v.type = SQLITE_INTEGER;
        v.integer = value;
        Write(key, v);
    }

    void SetFloat(const std::string& key, float value) override {
        Value v;
        v.type = SQLITE_FLOAT;
        v.real = static_cast<double>(value);
        Write(key, v);
    }

    void SetString(const std::string& key, const std::string& value) override {
        Value v;
        v.type = SQLITE_TEXT;
        v.text = value;
        Write(key, v);
    }

    std::string_view ViewString(const std::string& key) const override {
        const Cached& c = Lookup(key);
        return c.type == SQLITE_TEXT ? std::string_view(c.text) : std::string_view();
    }

    bool HasKey(const std::string& key) const override { return Lookup(key).present; }

    void DeleteKey(const std::string& key) override {
        if (!_delete) return;
        WithPending pending(*this);
        Use use(_delete.Get());
        BindKey(_delete.Get(), key);
        if (Step(_delete.Get(), "delete"))
            _cache[key] = Cached{};
        else
            _cache.erase(key);
    }

    void DeleteKeyWithNextChange(const std::string& key) override {
        if (!_delete) return;
        _cache[key] = Cached{};
        if (std::find(_pendingDeletes.begin(), _pendingDeletes.end(), key) == _pendingDeletes.end())
            _pendingDeletes.push_back(key);
    }

    void CommitPendingDeletes() override {
        if (_pendingDeletes.empty()) return;
        WithPending pending(*this);
    }

    void DeleteAll() override {
        if (!_deleteAll) return;
        _pendingDeletes.clear();  // everything goes
        Use use(_deleteAll.Get());
        Step(_deleteAll.Get(), "delete all");
        _cache.clear();
    }

    bool BeginTransaction() override {
        if (!_begin) return false;
        if (Run(_begin)) {
            RunPendingDeletes();  // they commit with the transaction
            return true;
        }
        EngineLog::Error("Preferences transaction failed: " + DbError(_db.get(), "begin"));
        return false;
    }

    bool CommitTransaction() override {
        if (!_commit) return false;
        if (Run(_commit)) return true;
        EngineLog::Error("Preferences transaction failed: " + DbError(_db.get(), "commit"));
        if (_rollback) Run(_rollback);
        _cache.clear();  // it holds the changes just rolled back
        return false;
    }

private:
    // Runs the deletions waiting for a change. Outside a transaction they go into one opened
    // here, which the caller's change joins: true when the caller must commit it.
    bool RunPendingDeletes() {
        if (_pendingDeletes.empty()) return false;
        const bool wrapped = sqlite3_get_autocommit(_db.get()) != 0 && _begin && Run(_begin);
        for (const std::string& key : _pendingDeletes) {
            Use use(_delete.Get());
            BindKey(_delete.Get(), key);
            Step(_delete.Get(), "delete");
        }
        _pendingDeletes.clear();
        return wrapped;
    }

    // The waiting deletions, and the change made in this scope, in one commit.
    class WithPending {
    public:
        explicit WithPending(SqlitePreferences& store) : _store(store), _wrapped(store.RunPendingDeletes()) {}
        ~WithPending() {
            if (_wrapped) _store.CommitTransaction();
        }
        WithPending(const WithPending&) = delete;
        WithPending& operator=(const WithPending&) = delete;

    private:
        SqlitePreferences& _store;
        bool _wrapped;
    };

    // Bound without a copy: every caller steps and resets the statement (Use) while key lives.
    static int BindKey(sqlite3_stmt* s, const std::string& key) {
        return sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    // What a key holds as last read or written: absent, or a value with its SQLite type.
    struct Cached {
        bool present = false;
        int type = SQLITE_NULL;
        std::int64_t integer = 0;
        double real = 0;
        std::string text;
        std::int64_t rowid = 0;  // the key's row, 0 when not known
    };

    // A value being set, not yet copied: a text stays the caller's until it is written.
    struct Value {
        int type = SQLITE_NULL;
        std::int64_t integer = 0;
        double real = 0;
        std::string_view text;
    };

    static bool Holds(const Cached& stored, const Value& value) {
        if (!stored.present || stored.type != value.type) return false;
        switch (value.type) {
            case SQLITE_INTEGER: return stored.integer == value.integer;
            case SQLITE_FLOAT: return stored.real == value.real;
            case SQLITE_TEXT: return stored.text == value.text;
            default: return false;
        }
    }

    static int BindValue(sqlite3_stmt* s, const Value& value) {
        switch (value.type) {
            case SQLITE_INTEGER: return sqlite3_bind_int64(s, 2, value.integer);
            case SQLITE_FLOAT: return sqlite3_bind_double(s, 2, value.real);
            default: return sqlite3_bind_text64(s, 2, value.text.data(), value.text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }

    // Reads go to the database once per key; after that the cache answers, kept in step by every
    // write of this store (the one connection to its file in the process).
    const Cached& Lookup(const std::string& key) const {
        if (const auto it = _cache.find(key); it != _cache.end()) return it->second;
        static const Cached kAbsent;
        if (!_get) return kAbsent;
        Use use(_get.Get());
        BindKey(_get.Get(), key);
        sqlite3_stmt* s = _get.Get();
        const int rc = sqlite3_step(s);
        Cached c;
        if (rc == SQLITE_ROW) {
            c.present = true;
            c.type = sqlite3_column_type(s, 0);
            if (c.type == SQLITE_INTEGER) c.integer = sqlite3_column_int64(s, 0);
            if (c.type == SQLITE_FLOAT) c.real = sqlite3_column_double(s, 0);
            if (c.type == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                c.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            }
            c.rowid = sqlite3_column_int64(s, 1);
        } else if (rc != SQLITE_DONE) {
            EngineLog::Error("Preferences read failed: " + DbError(_db.get(), "read"));
            return kAbsent;  // not remembered: the next read tries again
        }
        return _cache.insert_or_assign(key, std::move(c)).first->second;
    }

    void Write(const std::string& key, const Value& value) {
        if (!_set) return;
        // The file already holds this value (as last read or written here): no write, no commit.
        auto it = _cache.find(key);
        if (it != _cache.end() && Holds(it->second, value)) return;
        const std::int64_t knownRow = it != _cache.end() && it->second.present ? it->second.rowid : 0;
        WithPending pending(*this);
        bool written = false;
        if (knownRow > 0 && _update) {
            Use use(_update.Get());
            if (BindValue(_update.Get(), value) != SQLITE_OK || sqlite3_bind_int64(_update.Get(), 3, knownRow) != SQLITE_OK) {
                EngineLog::Error("Preferences write failed: " + DbError(_db.get(), "bind"));
                return;
            }
            if (!Step(_update.Get(), "write")) return;
            written = sqlite3_changes(_db.get()) == 1;
        }
        std::int64_t row = knownRow;
        if (!written) {
            {
                Use use(_set.Get());
                if (BindKey(_set.Get(), key) != SQLITE_OK || BindValue(_set.Get(), value) != SQLITE_OK) {
                    EngineLog::Error("Preferences write failed: " + DbError(_db.get(), "bind"));
                    return;
                }
                if (!Step(_set.Get(), "write")) return;
            }
            row = RowOf(key);
        }
        if (it == _cache.end()) it = _cache.try_emplace(key).first;
        // Copied into the kept entry, whose text keeps its room from one save to the next.
        Cached& c = it->second;
        c.present = true;
        c.type = value.type;
        c.integer = value.integer;
        c.real = value.real;
        c.text.assign(value.text);
        c.rowid = row;
    }

    // The row a key is in, 0 when it cannot be read.
    std::int64_t RowOf(const std::string& key) const {
        if (!_rowidOf) return 0;
        Use use(_rowidOf.Get());
        BindKey(_rowidOf.Get(), key);
        return sqlite3_step(_rowidOf.Get()) == SQLITE_ROW ? sqlite3_column_int64(_rowidOf.Get(), 0) : 0;
    }

    static bool Run(const Statement& statement) {
        Use use(statement.Get());
        return sqlite3_step(statement.Get()) == SQLITE_DONE;
    }

    bool Step(sqlite3_stmt* s, const char* what) {
        // Outside a transaction each statement is committed when it returns.
        if (sqlite3_step(s) == SQLITE_DONE) return true;
        EngineLog::Error("Preferences " + std::string(what) + " failed: " + DbError(_db.get(), what));
        // A failed statement may have rolled back more than itself (an open transaction with it):
        // what the file holds and where is read from it again.
        _cache.clear();
        return false;
    }

    DbHandle _db;
    Statement _get;
    Statement _rowidOf;
    Statement _update;
    Statement _set;
    Statement _delete;
    Statement _deleteAll;
    Statement _begin;
    Statement _commit;
    Statement _rollback;
    mutable std::unordered_map<std::string, Cached> _cache;
    // Keys deleted for readers, still in the file until the next change (DeleteKeyWithNextChange).
    std::vector<std::string> _pendingDeletes;
};

constexpr int kFileFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

DbHandle OpenInMemory() {
    std::string error;
    bool damaged = false;
    auto db = OpenAndCheck(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, error,
                           damaged);
    if (!db) EngineLog::Error("Preferences: in-memory store failed: " + error);
    return db;
}

std::unique_ptr<Preferences>& CurrentSlot() {
    static std::unique_ptr<Preferences> current;
    return current;
}

}  // namespace

std::unique_ptr<Preferences> Preferences::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    std::string error;
    bool damaged = false;
    if (auto db = OpenAndCheck(file.string(), kFileFlags, error, damaged))
        return std::make_unique<SqlitePreferences>(std::move(db));
    if (!damaged) {
        EngineLog::Error("Preferences file " + file.string() + " cannot be opened (" + error +
                         "); keeping them in memory");
        return InMemory();
    }

    // Keep the unreadable database (and its journal) for inspection and start afresh.
    EngineLog::Error("Preferences file " + file.string() + " cannot be read (" + error +
                     "); moved aside, starting empty");
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path part = file;
        part += suffix;
        if (std::filesystem::exists(part, ec)) DataFolder::MoveAside(part);
    }
    if (auto db = OpenAndCheck(file.string(), kFileFlags, error, damaged))
        return std::make_unique<SqlitePreferences>(std::move(db));

    EngineLog::Error("Preferences file " + file.string() + " cannot be created (" + error +
                     "); keeping them in memory");
    return InMemory();
}

std::unique_ptr<Preferences> Preferences::OpenInDataFolder() {
    std::unique_ptr<Preferences> store = Open(DataFolder::Path() / "preferences.db");
    // Finish the files of a batch a kill cut short, before anyone reads them.
    SaveBatch::ReplayJournal(*store, DataFolder::Path());
    return store;
}

std::unique_ptr<Preferences> Preferences::InMemory() {
    return std::make_unique<SqlitePreferences>(OpenInMemory());
}

std::string_view Preferences::ViewString(const std::string& key) const {
    _viewed = GetString(key, "");
    return _viewed;
}

Preferences& Preferences::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = InMemory();
    return *slot;
}

void Preferences::SetCurrent(std::unique_ptr<Preferences> store) {
    CurrentSlot() = std::move(store);
}
