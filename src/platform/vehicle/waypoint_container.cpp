/*
 * Answers where a track's waypoints lie and which one to drive to next, treating the list as a
 * closed loop. Lookups go through position(), which wraps the index and reads a null entry as the
 * origin.
 */
#include "platform/vehicle/waypoint_container.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace qr {

QR_DESCRIBE(WaypointContainer) { c.field("waypoints", &WaypointContainer::waypoints); }

Vec3 WaypointContainer::position(int index) const {
    SceneObject* w = waypoints[static_cast<size_t>(wrap(index))];
    return w ? w->position() : Vec3{};
}

void WaypointContainer::bounds(Vec3& low, Vec3& high) const {
    low = high = waypoints.empty() ? Vec3{} : position(0);
    for (int i = 1; i < count(); ++i) {
        const Vec3 p = position(i);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
}

int WaypointContainer::nextFrom(Vec3 p) const {
    if (waypoints.empty()) return -1;
    int best = 0;
    float bestD = 1e30f;
    for (int i = 0; i < count(); ++i) {
        Vec3 d = position(i) - p;
        d.y = 0;
        if (d.lengthSquared() < bestD) bestD = d.lengthSquared(), best = i;
    }
    // Past the nearest one when it lies behind along the direction of travel.
    Vec3 along = position(best + 1) - position(best);
    // Both vectors start at the nearest waypoint. With waypoints at z 0 and 10, p at z 3 gives a
    // dot product of 30 and the second is returned; at z -3 it is -30 and the first stays.
    Vec3 rel = p - position(best);
    along.y = rel.y = 0;
    return dot(along, rel) > 0 ? wrap(best + 1) : best;
}

}  // namespace qr
