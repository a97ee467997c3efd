// The saved store opening whatever a damaged disk left as prefs.db: it never fails to give a
// store, and the store it gives keeps what is set in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz_files.h"
#include "platform/store/open_key_store.h"
#include "state/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = qr::fuzz::scratchDir() / "data";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    qr::fuzz::writeBytes(dir / qr::kPrefsFileName, data, size);
    {
        qr::OpenedStore o = qr::openKeyStore(dir.string());
        if (!o.store) std::abort();
        for (const std::string& k : o.store->keys()) (void)o.store->get(qr::SavedKey{k});
        o.store->setInt(qr::saved::kLevelNumber, 12);
        o.store->setString(qr::saved::kPlayerName, "Ann");
        if (o.store->getInt(qr::saved::kLevelNumber) != 12 || o.store->getString(qr::saved::kPlayerName) != "Ann")
            std::abort();
        o.store->compact();
    }
    // What was written reaches the disk and reads back.
    qr::OpenedStore again = qr::openKeyStore(dir.string());
    if (!again.disk || again.store->getInt(qr::saved::kLevelNumber) != 12) std::abort();
    return 0;
}
