#pragma once
// Opens the saved key store of a data folder. It never fails and never throws: a damaged file is
// moved aside and replaced by a fresh one, and when the disk cannot be used at all, or another
// copy of the game writes the save, the store is held in memory. Whatever went wrong comes back
// as lines for the error log.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/key_store.h"
#include "platform/store/memory_store.h"
#include "platform/store/save_lock.h"
#include "platform/store/sqlite_store.h"

namespace qr {

// Write: the game's own sessions. Read: a race that only simulates; it reads the save, takes
// every change in memory and leaves the folder as it found it.
enum class StoreAccess { Write, Read };

struct OpenedStore {
    std::unique_ptr<SaveLock> lock;   // held while the store may write; outlives the store
    std::unique_ptr<KeyStore> store;  // never null
    SqliteStore* disk = nullptr;      // the same store when it writes to disk, else null
    MemoryStore* held = nullptr;      // the same store when it keeps changes in memory, else null
    // Why changes kept in memory are not saved, for the player ("the save is in use by ..."); empty
    // when nothing is meant to be saved (a race that only reads).
    std::string notSavedBecause;
    std::vector<std::string> errors;  // one line per problem met while opening
};

OpenedStore openKeyStore(const std::string& dataDir, StoreAccess access = StoreAccess::Write);

// The settings file's name inside the data folder.
inline constexpr const char* kPrefsFileName = "prefs.db";

// How long a copy waits for another to let go of the save before it plays on without saving.
inline constexpr int kSaveLockWaitMs = 500;

}  // namespace qr
