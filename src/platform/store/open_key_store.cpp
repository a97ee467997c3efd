#include "platform/store/open_key_store.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/printable.h"

namespace fs = std::filesystem;

namespace qr {

namespace {

constexpr const char* kMemoryOnly = "settings are kept in memory only and are lost when the game closes";

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::string printableName(const std::string& key) { return "'" + printable(key) + "'"; }

bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Moves the file and its log files to <path>.broken-<UTC time>, never over an earlier one. A log
// file left behind would be replayed into the fresh file, so one that cannot be moved is deleted.
bool moveAside(const std::string& path, std::string& movedTo, std::string& reason) {
    const std::string stamp = path + ".broken-" + utcStamp();
    std::string base = stamp;
    for (int n = 2; exists(base) || exists(base + "-wal") || exists(base + "-shm"); ++n)
        base = stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, base, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path + suffix;
        if (!exists(from)) continue;
        fs::rename(from, base + suffix, ec);
        if (ec && !fs::remove(from, ec)) {
            reason = "could not move or delete " + from + ": " + ec.message();
            return false;
        }
    }
    movedTo = base;
    return true;
}

// A few odd rows are named; a file full of them does not fill the log.
void reportSkipped(const std::string& path, const std::vector<std::string>& keys, std::vector<std::string>& errors) {
    constexpr size_t kNamed = 3;
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i)
        errors.push_back("Saved settings " + path + ": the value of key " + printableName(keys[i]) +
                         " is not of a kind the game knows; it is skipped and the other values are kept");
    if (keys.size() > kNamed)
        errors.push_back("Saved settings " + path + ": " + std::to_string(keys.size() - kNamed) +
                         " more values of an unknown kind are skipped");
}

OpenedStore inMemory(OpenedStore r, std::string notSavedBecause,
                     std::map<std::string, StoredValue, std::less<>> values = {}) {
    auto store = std::make_unique<MemoryStore>(std::move(values));
    r.held = store.get();
    r.store = std::move(store);
    r.disk = nullptr;
    r.notSavedBecause = std::move(notSavedBecause);
    return r;
}

OpenedStore onDisk(OpenedStore r, std::unique_ptr<SqliteStore> store) {
    r.disk = store.get();
    r.store = std::move(store);
    return r;
}

// Log files that a read-only session of an older version left read-only keep every write
// failing. Only the holder of the lock calls this, so no other copy of the game is using them; a
// log that still holds writes is kept.
void dropStaleLogs(const std::string& path) {
    std::error_code ec;
    const std::string shm = path + "-shm", wal = path + "-wal";
    if (exists(shm) && ::access(shm.c_str(), W_OK) != 0) fs::remove(shm, ec);
    if (exists(wal) && ::access(wal.c_str(), W_OK) != 0 && fs::file_size(wal, ec) == 0) fs::remove(wal, ec);
}

// Another copy writes the save: this one plays on with what the save holds and writes nothing.
OpenedStore lockedOut(OpenedStore r, const std::string& path, const SaveLock& lock) {
    std::map<std::string, StoredValue, std::less<>> values;
    std::string why;
    const std::string line = "Saved settings " + path + " are in use by " + lock.holderText() +
                             "; this copy plays on with the values in memory and saves nothing";
    if (!exists(path) || SqliteStore::readAll(path, values, why, false)) r.errors.push_back(line);
    else
        r.errors.push_back(line + " (its values could not be read: " + why + ", so it starts with fresh settings)");
    return inMemory(std::move(r), "the save is in use by " + lock.holderText(), std::move(values));
}

// A race that only simulates: the save's values, nothing made or changed in the folder.
OpenedStore openForReading(const std::string& dataDir) {
    OpenedStore r;
    const std::string path = (fs::path(dataDir) / kPrefsFileName).string();
    if (dataDir.empty() || !exists(path)) return inMemory(std::move(r), "");
    std::unique_ptr<SaveLock> lock = SaveLock::take(dataDir, SaveLock::Kind::Read, 0);
    std::map<std::string, StoredValue, std::less<>> values;
    std::string why;
    if (!SqliteStore::readAll(path, values, why, lock->state() == SaveLock::State::Held))
        r.errors.push_back("Saved settings " + path + " are unreadable (" + why +
                           "); this race starts with fresh settings and leaves the file as it is");
    return inMemory(std::move(r), "", std::move(values));
}

}  // namespace

OpenedStore openKeyStore(const std::string& dataDir, StoreAccess access) {
    if (access == StoreAccess::Read) return openForReading(dataDir);
    OpenedStore r;
    if (dataDir.empty()) {
        r.errors.push_back(std::string("No data folder: neither $XDG_DATA_HOME nor $HOME is set; ") + kMemoryOnly);
        return inMemory(std::move(r), "no data folder could be found");
    }
    // Every check here is the non-throwing kind: a folder that cannot even be examined (a name
    // too long, a symlink loop, a parent the player may not enter) is one more reason to play on
    // in memory.
    std::error_code ec, statEc;
    const bool created = fs::create_directories(dataDir, ec);
    if (created) fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::replace, statEc);
    if (ec && !fs::is_directory(dataDir, statEc)) {
        r.errors.push_back("Cannot create the data folder " + dataDir + " (" + ec.message() + "); " + kMemoryOnly);
        return inMemory(std::move(r), "the data folder cannot be made (" + ec.message() + ")");
    }
    const std::string path = (fs::path(dataDir) / kPrefsFileName).string();
    std::unique_ptr<SaveLock> lock = SaveLock::take(dataDir, SaveLock::Kind::Write, kSaveLockWaitMs);
    if (lock->state() == SaveLock::State::HeldByAnother) return lockedOut(std::move(r), path, *lock);
    // Without a lock file (a folder the game may not write) nothing is written anyway.
    const bool ours = lock->state() == SaveLock::State::Held;
    if (ours) {
        r.lock = std::move(lock);
        dropStaleLogs(path);
    }
    SqliteStore::Opened opened = SqliteStore::open(path);
    reportSkipped(path, opened.skippedKeys, r.errors);
    if (opened.store) return onDisk(std::move(r), std::move(opened.store));

    if (opened.failure == SqliteStore::OpenFailure::Damaged) {
        std::string movedTo, why;
        if (!moveAside(path, movedTo, why)) {
            r.errors.push_back("Saved settings " + path + " are unreadable (" + opened.reason +
                               ") and could not be moved aside (" + why + "); the game starts with fresh settings, " +
                               kMemoryOnly);
            return inMemory(std::move(r), "the save is unreadable and could not be moved aside (" + why + ")");
        }
        r.errors.push_back("Saved settings " + path + " are unreadable (" + opened.reason + "); moved them aside to " +
                           movedTo + " and started with fresh settings");
        SqliteStore::Opened fresh = SqliteStore::open(path);
        if (fresh.store) return onDisk(std::move(r), std::move(fresh.store));
        r.errors.push_back("Cannot create a fresh settings file " + path + " (" + fresh.reason + "); " + kMemoryOnly);
        return inMemory(std::move(r), "the settings file cannot be made (" + fresh.reason + ")");
    }

    // The file cannot be written: play on with what it holds, if it can at least be read.
    if (!exists(path)) {
        r.errors.push_back("Cannot create the settings file " + path + " (" + opened.reason + "); " + kMemoryOnly);
        return inMemory(std::move(r), "the settings file cannot be made (" + opened.reason + ")");
    }
    std::map<std::string, StoredValue, std::less<>> values;
    std::string why;
    const std::string unwritable = "the settings file cannot be written (" + opened.reason + ")";
    if (SqliteStore::readAll(path, values, why, ours)) {
        r.errors.push_back("Cannot write the settings file " + path + " (" + opened.reason + "); loaded its " +
                           std::to_string(values.size()) +
                           " saved values, and changes are kept in memory only and are "
                           "lost when the game closes");
        return inMemory(std::move(r), unwritable, std::move(values));
    }
    r.errors.push_back("Cannot read or write the settings file " + path + " (" + opened.reason + "; " + why +
                       "); the game starts with fresh settings, " + kMemoryOnly);
    return inMemory(std::move(r), unwritable);
}

}  // namespace qr
