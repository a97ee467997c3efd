// The configuration reader on any file, as the shipped file and as the player's file over it:
// features are on exactly when nothing was wrong, and every error line is one clean line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_files.h"
#include "platform/config/game_config.h"

namespace {
void check(const qr::GameConfig& c) {
    if (c.errors.empty() != (c.ads.has_value() && c.links.has_value())) std::abort();
    if (c.errors.size() > 64) std::abort();  // a few lines of each kind, not one per mistake
    for (const std::string& line : c.errors)
        for (unsigned char ch : line)
            if (ch < 0x20 || ch == 0x7f) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = qr::fuzz::scratchDir() / "quadrace.toml";
    qr::fuzz::writeBytes(file, data, size);
    check(qr::loadGameConfig(file, std::nullopt));
    check(qr::loadGameConfig(qr::shippedConfigPath(), file));
    return 0;
}
