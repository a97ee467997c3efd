/*
 * Walks the waypoint loop once, placing a lamp wherever the last one is far enough behind and
 * swapping sides after each.
 */
#include "scenes/tracks/street_lamps.h"

#include <cmath>

namespace qr {

std::vector<LampPost> streetLampsAlong(const std::vector<Vec3>& waypoints) {
    std::vector<LampPost> posts;
    const size_t n = waypoints.size();
    if (n < 2) return posts;
    // Far beyond the track, so the first waypoint passes the spacing test.
    Vec3 last{1e9f, 0, 1e9f};
    int side = 1;
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = waypoints[i];
        if (distance(p, last) < kLampSpacing) continue;
        Vec3 along = waypoints[(i + 1) % n] - p;
        along.y = 0;
        if (along.lengthSquared() < 1e-4f) continue;
        along = along.normalized();
        const Vec3 beside = cross(kUp, along) * static_cast<float>(side);
        Vec3 foot = p + beside * kLampOffset;
        foot.y = p.y;
        // Skipped waypoints change neither spacing nor side.
        last = p;
        side = -side;
        // The arm reaches back over the road.
        posts.push_back({foot, std::atan2(-beside.x, -beside.z) / kDegToRad});
    }
    return posts;
}

}  // namespace qr
