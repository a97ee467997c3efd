// Writes settings files made by the game's own store, as the first inputs of store_fuzz.
// Usage: make_store_seeds OUTDIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/store/open_key_store.h"
#include "state/keys.h"

namespace fs = std::filesystem;

// Exits with 2 on a wrong argument count and 1 when a store is not on disk; seeds copied before a
// failure stay in OUTDIR.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_store_seeds OUTDIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    const std::pair<const char*, std::function<void(qr::KeyStore&)>> seeds[] = {
        {"empty", [](qr::KeyStore&) {}},
        {"a-returning-player",
         [](qr::KeyStore& s) {
             s.setInt(qr::saved::kLevelNumber, 30);
             s.setInt(qr::saved::kCoins, 12500);
             s.setFloat(qr::SavedKey{"PlayerTime"}, 83.25f);
             // NaN is unequal even to itself, so no equality test can match this value.
             s.setFloat(qr::SavedKey{"Unset"}, std::nanf(""));
             s.setString(qr::saved::kPlayerName, "Zoë «fast»");
         }},
        {"long-texts",
         [](qr::KeyStore& s) {
             for (int i = 0; i < 8; ++i) {
                 const std::string key = "text" + std::to_string(i);
                 // Eight texts of 1500 bytes, from text0 all 'a' to text7 all 'h', 12000 bytes in
                 // all.
                 s.setString(qr::SavedKey{key}, std::string(1500, static_cast<char>('a' + i)));
             }
         }},
    };
    for (const auto& [name, fill] : seeds) {
        // The suffix keeps the working folder "empty.dir" apart from the finished seed "empty"
        // beside it.
        const fs::path dir = out / (std::string(name) + ".dir");
        // A folder left by a run that stopped early would bring its old settings into this seed.
        fs::remove_all(dir);
        {
            qr::OpenedStore o = qr::openKeyStore(dir.string());
            if (!o.disk) {
                std::fprintf(stderr, "make_store_seeds: cannot write a store in %s\n", dir.c_str());
                return 1;
            }
            fill(*o.store);
        }
        // The block above has ended, so the store object is destroyed before its file is copied.
        fs::copy_file(dir / qr::kPrefsFileName, out / name, fs::copy_options::overwrite_existing);
        fs::remove_all(dir);
    }
    return 0;
}
