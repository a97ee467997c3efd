// The ghost decoder on any text, and on any bytes after unpacking: it refuses with a reason or
// gives a ghost whose every value is in range, and that ghost's text reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state/ghost_run.h"

namespace {

void check(const qr::GhostRun& g) {
    if (g.level < 1 || g.level > 50 || !(g.seconds > 0) || g.poses.size() < 2 || g.poses.size() > qr::kGhostMaxPoses ||
        g.name.size() > qr::kGhostNameMax)
        std::abort();
    for (const qr::GhostPose& p : g.poses) {
        for (float v : {p.position.x, p.position.y, p.position.z})
            if (!std::isfinite(v) || std::fabs(v) > qr::kGhostReach + 1) std::abort();
        if (!std::isfinite(p.heading) || std::fabs(p.heading) > 3.15f) std::abort();
    }
    std::string why;
    const std::optional<qr::GhostRun> again = qr::ghostFromText(qr::ghostText(g), why);
    if (!again || again->poses.size() != g.poses.size() || again->level != g.level || again->name != g.name)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (std::optional<qr::GhostRun> g = qr::ghostFromText(text, why)) check(*g);
    else if (why.empty())
        std::abort();
    why.clear();
    if (std::optional<qr::GhostRun> g = qr::ghostFromBytes(data, size, why)) check(*g);
    else if (why.empty())
        std::abort();
    return 0;
}
