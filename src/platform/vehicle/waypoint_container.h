#pragma once
// An ordered, growable list of waypoint objects along a track, driven in list order.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qr {

class WaypointContainer : public Component {
    QR_COMPONENT(WaypointContainer)
public:
    std::vector<SceneObject*> waypoints;

    int count() const { return static_cast<int>(waypoints.size()); }
    // Index wrapped into the list (the list must not be empty).
    int wrap(int index) const {
        int n = count();
        return ((index % n) + n) % n;
    }
    Vec3 position(int index) const;
    // The corners of the box around every waypoint; both at the origin for an empty list.
    void bounds(Vec3& low, Vec3& high) const;
    // The waypoint nearest to `p` that lies ahead along the list: of the nearest waypoint and the
    // next one, whichever `p` has not yet passed. -1 for an empty list.
    int nextFrom(Vec3 p) const;
};

}  // namespace qr
