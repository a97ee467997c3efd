#pragma once
// Opens the saved key store of a data folder. It never fails and never throws: a damaged file is
// moved aside and replaced by a fresh one, and when the disk cannot be used at all the store is
// held in memory. Whatever went wrong comes back as lines for the error log.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/key_store.h"
#include "platform/store/sqlite_store.h"

namespace qr {

struct OpenedStore {
    std::unique_ptr<KeyStore> store;  // never null
    SqliteStore* disk = nullptr;      // the same store when it writes to disk, else null
    std::vector<std::string> errors;  // one line per problem met while opening
};

OpenedStore openKeyStore(const std::string& dataDir);

// The settings file's name inside the data folder.
inline constexpr const char* kPrefsFileName = "prefs.db";

}  // namespace qr
