// The command-line reader on any argument list (NUL bytes separate the arguments): it either
// refuses with one line or gives options that are all within their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (size > 0) args.push_back(current);
    qr::ParsedOptions p = qr::parseOptions(args);
    if (!p.error.empty()) {
        for (unsigned char c : p.error)
            if (c < 0x20 || c == 0x7f) std::abort();
        return 0;
    }
    const qr::Options& o = p.options;
    if (o.level && (*o.level < 1 || *o.level > 50)) std::abort();
    if (o.vehicle && (*o.vehicle < 0 || *o.vehicle > 4)) std::abort();
    if (o.at && (!std::isfinite(*o.at) || *o.at < 0 || *o.at > qr::kMaxScreenshotSeconds)) std::abort();
    if (o.size && (o.size->first < 64 || o.size->second < 64 || o.size->first > 16384 || o.size->second > 16384))
        std::abort();
    if (o.dataDir && o.dataDir->empty()) std::abort();
    if (o.mode == qr::Mode::Headless && !o.level) std::abort();
    if (o.mode != qr::Mode::Screenshot && (o.at || o.scene)) std::abort();
    return 0;
}
