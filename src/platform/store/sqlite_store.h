#pragma once
// The key store on disk: one SQLite file, every set written through at once. All values are also
// held in memory (loaded at open), so reads never touch the disk and the game keeps running on the
// in-memory values when writing fails; what could not be written is written with the next write
// that succeeds.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/key_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qr {

class SqliteStore : public KeyStore {
public:
    using ErrorSink = std::function<void(std::string_view line)>;

    // Why an open failed: the file is not a usable settings database (move it aside and start
    // fresh), or it cannot be reached or written (leave it alone).
    enum class OpenFailure { None, Damaged, Unwritable };
    struct Opened {
        std::unique_ptr<SqliteStore> store;  // null when the open failed
        OpenFailure failure = OpenFailure::None;
        std::string reason;                    // what was wrong, for the error log
        std::vector<std::string> skippedKeys;  // rows whose value was not of a known kind
    };
    static Opened open(const std::string& path);

    // Reads every value of the file without writing to it, for a file the game may not write or
    // is not to write. With `sweepLeftovers` (only while no other copy of the game can be using
    // the file) the log files the read made are removed again. Returns false with a reason when
    // the file is unreadable; a file without its table yet reads as empty.
    static bool readAll(const std::string& path, std::map<std::string, StoredValue, std::less<>>& out,
                        std::string& reason, bool sweepLeftovers);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<StoredValue> get(SavedKey key) const override;
    void set(SavedKey key, StoredValue value) override;
    void remove(SavedKey key) override;
    void removeAll() override;
    std::vector<std::string> keys() const override;

    // Folds the write-ahead log into the file and empties it.
    void compact() override;

    // Where failed writes are reported; without a sink they go to stderr.
    void setErrorSink(ErrorSink sink) { sink_ = std::move(sink); }
    const std::string& path() const { return path_; }
    // Values changed in memory that have not reached the disk yet.
    bool hasUnsavedChanges() const { return clearPending_ || !unsaved_.empty(); }
    size_t unsavedChanges() const { return unsaved_.size() + (clearPending_ ? 1 : 0); }
    // One more try before the game exits, waiting up to `busyMs` for another program's lock.
    void retryBeforeExit(int busyMs);
    // Why the last write failed, in the player's words ("the disk is full").
    std::string failureInWords() const;

private:
    SqliteStore(sqlite3* db, std::string path);
    bool prepare(std::string& reason);
    bool load(std::string& reason);
    void flush();
    bool writeKey(const std::string& key);
    bool run(sqlite3_stmt* stmt);
    void reportFailure();

    sqlite3* db_;
    std::string path_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    std::map<std::string, StoredValue, std::less<>> values_;
    std::set<std::string, std::less<>> unsaved_;  // keys whose disk row is behind memory
    bool clearPending_ = false;                   // a removeAll that has not reached the disk
    int failureCode_ = 0;                         // the last failed write's result code
    std::string failureText_;
    std::set<int> reported_;  // kinds of write failure already logged
    ErrorSink sink_;
};

}  // namespace qr
