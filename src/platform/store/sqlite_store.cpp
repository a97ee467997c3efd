#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/printable.h"

namespace qr {

namespace {

// The kind column: which alternative of StoredValue the row holds.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// The CHECK keeps every row readable: a kind the game knows and a value of that kind. The value
// column has no declared type, so SQLite never converts what is bound to it. A float row may hold
// NULL, which is how SQLite stores a NaN.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL CHECK (typeof(key) = 'text'),"
    " kind INTEGER NOT NULL,"
    " value,"
    " CHECK ((kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
    "     OR (kind = 1 AND typeof(value) IN ('real', 'null'))"
    "     OR (kind = 2 AND typeof(value) = 'text')))";
constexpr int kSchemaVersion = 1;  // also in the PRAGMA that sets it below
constexpr int kBusyTimeoutMs = 100;
constexpr const char* kLogLimits[] = {"PRAGMA wal_autocheckpoint = 32", "PRAGMA journal_size_limit = 65536"};

using Failure = SqliteStore::OpenFailure;

// Only failures of the disk, the permissions or another program holding the file leave it alone;
// anything else SQLite cannot make sense of in a file it could open is damage, to be moved aside
// rather than keep the player's progress from ever being saved.
Failure classify(int code) {
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_NOLFS:
    case SQLITE_AUTH: return Failure::Unwritable;
    default: return Failure::Damaged;
    }
}

// A statement that lives only for the scope that prepared it.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() {
        if (rc_ != SQLITE_OK) return rc_;
        return sqlite3_step(stmt_);
    }
    sqlite3_stmt* get() const { return stmt_; }
    int rc() const { return rc_; }
    std::string error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

std::string columnText(sqlite3_stmt* stmt, int col) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

// Runs a statement that returns nothing or rows the caller ignores.
int runAll(sqlite3* db, const char* sql, std::string& reason) {
    Statement s(db, sql);
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) reason = s.error();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The first column of the first row, as text; the statement is finished before returning.
int queryFirst(sqlite3* db, const char* sql, std::string& out, std::string& reason) {
    Statement s(db, sql);
    int rc = s.step();
    if (rc != SQLITE_ROW) {
        reason = s.error();
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    }
    out = columnText(s.get(), 0);
    return SQLITE_OK;
}

// A row that breaks the table's CHECK is one odd value, skipped when the rows are read; anything
// else the check finds is damage to the file.
Failure checkIntegrity(sqlite3* db, std::string& reason) {
    Statement s(db, "PRAGMA integrity_check");
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        std::string line = columnText(s.get(), 0);
        if (line == "ok" || line.starts_with("CHECK constraint failed in prefs")) continue;
        reason = "its integrity check failed: " + line;
        return Failure::Damaged;
    }
    if (rc != SQLITE_DONE) {
        reason = s.error();
        return classify(rc);
    }
    return Failure::None;
}

// The file holds the settings table (with its key index) and nothing else: a trigger or a view
// would run the file's own SQL whenever the game writes.
Failure checkObjects(sqlite3* db, std::string& reason) {
    Statement s(db, "SELECT type, name FROM sqlite_master");
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        std::string type = columnText(s.get(), 0), name = columnText(s.get(), 1);
        if ((type == "table" && name == "prefs") || (type == "index" && name == "sqlite_autoindex_prefs_1")) continue;
        reason = "it holds a " + type + " '" + printable(name) + "' that is not part of a settings file";
        return Failure::Damaged;
    }
    if (rc != SQLITE_DONE) {
        reason = s.error();
        return classify(rc);
    }
    return Failure::None;
}

// Fresh files get the table; others must be ours: our version and our columns. A reader finds a
// fresh file empty (another copy may be making its table at this moment).
Failure checkSchema(sqlite3* db, bool mayCreate, bool& empty, std::string& reason) {
    std::string objects;
    int rc = queryFirst(db, "SELECT count(*) FROM sqlite_master", objects, reason);
    if (rc != SQLITE_OK) return classify(rc);
    empty = objects == "0" && !mayCreate;
    if (objects == "0") {
        if (!mayCreate) return Failure::None;
        std::string why;
        if ((rc = runAll(db, "BEGIN IMMEDIATE", why)) == SQLITE_OK &&
            (rc = runAll(db, kCreateTable, why)) == SQLITE_OK &&
            (rc = runAll(db, "PRAGMA user_version = 1", why)) == SQLITE_OK &&
            (rc = runAll(db, "COMMIT", why)) == SQLITE_OK)
            return Failure::None;
        std::string ignored;
        if (!sqlite3_get_autocommit(db)) runAll(db, "ROLLBACK", ignored);
        reason = "could not create its table: " + why;
        return classify(rc);
    }
    std::string version;
    if ((rc = queryFirst(db, "PRAGMA user_version", version, reason)) != SQLITE_OK) return classify(rc);
    if (version != std::to_string(kSchemaVersion)) {
        reason = "it is not a settings file of this game (schema version " + version + ")";
        return Failure::Damaged;
    }
    Statement columns(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    std::string names;
    while ((rc = columns.step()) == SQLITE_ROW) names += (names.empty() ? "" : ",") + columnText(columns.get(), 0);
    if (rc != SQLITE_DONE) {
        reason = columns.error();
        return classify(rc);
    }
    if (names != "key,kind,value") {
        reason = names.empty() ? "it has no settings table"
                               : "its settings table has the wrong columns (" + printable(names) + ")";
        return Failure::Damaged;
    }
    // The table's own checks keep every row readable; a table with other checks would refuse
    // the game's writes for good.
    std::string sql;
    if ((rc = queryFirst(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", sql, reason)) !=
        SQLITE_OK)
        return classify(rc);
    if (sql != kCreateTable) {
        reason = "its settings table is not the game's own (its checks differ)";
        return Failure::Damaged;
    }
    return checkObjects(db, reason);
}

// One row's value, when it is of the kind the row says.
std::optional<StoredValue> rowValue(sqlite3_stmt* st) {
    int type = sqlite3_column_type(st, 2);
    switch (sqlite3_column_int(st, 1)) {
    case kInt: {
        sqlite3_int64 i = sqlite3_column_int64(st, 2);
        if (type == SQLITE_INTEGER && i >= std::numeric_limits<int32_t>::min() &&
            i <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(i);
        break;
    }
    case kFloat:
        if (type == SQLITE_FLOAT) return static_cast<float>(sqlite3_column_double(st, 2));
        if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        break;
    case kText:
        if (type == SQLITE_TEXT) return columnText(st, 2);
        break;
    }
    return std::nullopt;
}

// An odd row costs only its own value: the rest of the file loads.
Failure loadRows(sqlite3* db, std::map<std::string, StoredValue, std::less<>>& out, std::vector<std::string>& skipped,
                 std::string& reason) {
    Statement s(db, "SELECT key, kind, value, typeof(key), typeof(kind) FROM prefs");
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        sqlite3_stmt* st = s.get();
        std::string key = columnText(st, 0);
        std::optional<StoredValue> v;
        if (columnText(st, 3) == "text" && columnText(st, 4) == "integer") v = rowValue(st);
        if (v) out[key] = std::move(*v);
        else
            skipped.push_back(key);
    }
    if (rc != SQLITE_DONE) {
        reason = s.error();
        return classify(rc);
    }
    return Failure::None;
}

Failure inspect(sqlite3* db, bool mayCreate, std::map<std::string, StoredValue, std::less<>>& out,
                std::vector<std::string>& skipped, std::string& reason) {
    bool empty = false;
    Failure f = checkIntegrity(db, reason);
    if (f == Failure::None) f = checkSchema(db, mayCreate, empty, reason);
    if (f == Failure::None && !empty) f = loadRows(db, out, skipped, reason);
    return f;
}

// No SQL of the file's own runs with more than plain-table powers, and the schema cannot be
// written behind the game's back.
void harden(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

// A new settings file is the player's alone, also when the path is a link to a file not made yet;
// SQLite gives its log files the same permissions. A file that is there is left unopened: closing
// a descriptor of it would drop the locks another connection of this process holds on it.
void createPrivately(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::status(path, ec))) return;
    const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (link ? 0 : O_EXCL | O_NOFOLLOW), 0600);
    if (fd >= 0) ::close(fd);
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The log files that a read-only open makes when they are missing take the file's own read-only
// permissions, and would keep every later write failing once the file is writable again.
class LeftoverSweep {
public:
    LeftoverSweep(const std::string& path, bool sweep) : path_(path) {
        for (int i = 0; i < 2; ++i) sweep_[i] = sweep && !exists(path + kSuffixes[i]);
    }
    ~LeftoverSweep() {
        std::error_code ec;
        for (int i = 0; i < 2; ++i)
            if (sweep_[i]) std::filesystem::remove(path_ + kSuffixes[i], ec);
    }
    LeftoverSweep(const LeftoverSweep&) = delete;
    LeftoverSweep& operator=(const LeftoverSweep&) = delete;

private:
    static constexpr const char* kSuffixes[2] = {"-wal", "-shm"};
    std::string path_;
    bool sweep_[2];
};

std::string uriEscaped(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool writableOnDisk(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    return ::access(path.c_str(), R_OK | W_OK) == 0 && ::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) == 0;
}

// Anything at the path that SQLite could not use as a file, and would only fail on later.
bool notAFile(const std::string& path, std::string& reason) {
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    if (ec || st.type() == std::filesystem::file_type::not_found || st.type() == std::filesystem::file_type::regular)
        return false;
    reason =
        st.type() == std::filesystem::file_type::directory ? "it is a folder, not a file" : "it is not a regular file";
    return true;
}

}  // namespace

SqliteStore::Opened SqliteStore::open(const std::string& path) {
    Opened r;
    if (notAFile(path, r.reason)) {
        r.failure = Failure::Damaged;
        return r;
    }
    createPrivately(path);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](Failure f, std::string reason) {
        // SQLite refusing to write a file that the player may write, in a folder they may write, is
        // the file's own doing: damage, not permissions.
        if (f == Failure::Unwritable && (rc & 0xff) == SQLITE_READONLY && writableOnDisk(path)) f = Failure::Damaged;
        sqlite3_close_v2(db);
        r.failure = f;
        r.reason = std::move(reason);
        return std::move(r);
    };
    if (rc != SQLITE_OK) return fail(classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    harden(db);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite quietly opens a file it may not write read-only; the game must know at once.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(Failure::Unwritable, "the file is read-only");

    // WAL with synchronous=NORMAL: a commit is one append to the log, and a killed process loses
    // nothing that was committed.
    std::string why;
    std::string mode;
    if ((rc = queryFirst(db, "PRAGMA journal_mode = WAL", mode, why)) != SQLITE_OK) return fail(classify(rc), why);
    if ((rc = runAll(db, "PRAGMA synchronous = NORMAL", why)) != SQLITE_OK) return fail(classify(rc), why);
    // The log is folded into the file every few dozen writes and cut back to a small size, so
    // the folder stays near the size of what it holds.
    for (const char* pragma : kLogLimits)
        if ((rc = runAll(db, pragma, why)) != SQLITE_OK) return fail(classify(rc), why);

    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    Failure f = inspect(db, true, store->values_, r.skippedKeys, why);
    if (f == Failure::None && !store->prepare(why)) f = Failure::Unwritable;
    if (f != Failure::None) {
        store.reset();  // closes the connection
        r.failure = f;
        r.reason = why;
        return r;
    }
    r.store = std::move(store);
    return r;
}

bool SqliteStore::readAll(const std::string& path, std::map<std::string, StoredValue, std::less<>>& out,
                          std::string& reason, bool sweepLeftovers) {
    if (notAFile(path, reason)) return false;
    // A plain read-only open first; where the log's index file cannot be made (a folder the game
    // cannot write to), read the file as it stands.
    const struct {
        std::string name;
        int flags;
    } attempts[] = {{path, 0}, {"file:" + uriEscaped(path) + "?immutable=1", SQLITE_OPEN_URI}};
    for (const auto& [name, flags] : attempts) {
        LeftoverSweep sweep(path, sweepLeftovers);
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | flags, nullptr);
        std::map<std::string, StoredValue, std::less<>> values;
        std::vector<std::string> skipped;
        if (rc == SQLITE_OK) harden(db);
        Failure f = rc == SQLITE_OK ? inspect(db, false, values, skipped, reason) : classify(rc);
        if (rc != SQLITE_OK) reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        if (f == Failure::None) {
            out = std::move(values);
            return true;
        }
        if (f == Failure::Damaged) return false;
    }
    return false;
}

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

bool SqliteStore::prepare(std::string& reason) {
    struct {
        sqlite3_stmt** slot;
        const char* sql;
    } statements[] = {
        {&upsert_,
         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void SqliteStore::compact() {
    flush();
    if (!hasUnsavedChanges()) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

SqliteStore::~SqliteStore() {
    compact();
    for (sqlite3_stmt* s : {upsert_, erase_, eraseAll_, begin_, commit_, rollback_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

std::optional<StoredValue> SqliteStore::get(SavedKey k) const {
    const std::string_view key = k.name();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> SqliteStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

void SqliteStore::set(SavedKey k, StoredValue value) {
    const std::string_view key = k.name();
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
    flush();
}

void SqliteStore::remove(SavedKey k) {
    const std::string_view key = k.name();
    auto it = values_.find(key);
    if (it == values_.end()) return;  // memory is never behind the disk, so the disk lacks it too
    values_.erase(it);
    if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
    flush();
}

void SqliteStore::removeAll() {
    values_.clear();
    unsaved_.clear();
    clearPending_ = true;
    flush();
}

bool SqliteStore::run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        failureCode_ = rc;
        failureText_ = sqlite3_errmsg(db_);
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool SqliteStore::writeKey(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        sqlite3_bind_text64(erase_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        return run(erase_);
    }
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(it->second.index()));
    if (auto* i = std::get_if<int32_t>(&it->second)) sqlite3_bind_int(upsert_, 3, *i);
    else if (auto* f = std::get_if<float>(&it->second))
        sqlite3_bind_double(upsert_, 3, *f);
    else {
        auto& s = std::get<std::string>(it->second);
        sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return run(upsert_);
}

// Brings the disk up to memory. A single change is its own autocommit statement; catching up after
// failed writes (or a removeAll) is one transaction, so the file never holds half of it.
void SqliteStore::flush() {
    size_t writes = clearPending_ ? 1 + values_.size() : unsaved_.size();
    if (writes == 0) return;
    bool batch = writes > 1;
    bool ok = !batch || run(begin_);
    if (ok && clearPending_) {
        ok = run(eraseAll_);
        for (auto it = values_.begin(); ok && it != values_.end(); ++it) ok = writeKey(it->first);
    } else {
        for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = writeKey(*it);
    }
    if (ok && batch) ok = run(commit_);
    if (!ok) {
        reportFailure();
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
        return;
    }
    unsaved_.clear();
    clearPending_ = false;
    reported_.clear();  // a later failure is news again
}

namespace {
// The failures a player can tell apart; a full disk shows as either of its two codes.
int failureKind(int code) {
    switch (code & 0xff) {
    case SQLITE_IOERR: return SQLITE_FULL;
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return SQLITE_READONLY;
    case SQLITE_LOCKED: return SQLITE_BUSY;
    default: return code & 0xff;
    }
}
}  // namespace

void SqliteStore::retryBeforeExit(int busyMs) {
    sqlite3_busy_timeout(db_, busyMs);
    flush();
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

std::string SqliteStore::failureInWords() const {
    switch (failureKind(failureCode_)) {
    case SQLITE_FULL:
        return (failureCode_ & 0xff) == SQLITE_FULL ? "the disk is full" : "the disk could not be written";
    case SQLITE_READONLY: return "the save cannot be written";
    case SQLITE_BUSY: return "another program holds the save locked";
    default: return printable(failureText_);
    }
}

// One line per kind of failure until writing works again, not one per set.
void SqliteStore::reportFailure() {
    if (!reported_.insert(failureKind(failureCode_)).second) return;
    std::string line = "Could not save settings to " + path_ + " (" + failureText_ +
                       "); the game carries on with the values in memory and tries again at the next change and "
                       "before it exits";
    if (sink_) sink_(line);
    else
        std::fprintf(stderr, "error: %s\n", line.c_str());
}

}  // namespace qr
