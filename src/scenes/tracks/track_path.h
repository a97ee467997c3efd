#pragma once
// The centre line of a layout driven in one direction, sampled evenly by distance from the
// finish line, and everything that is placed along it.
#include <vector>

#include "platform/core/math.h"
#include "scenes/tracks/track_layout.h"

namespace qr {

struct PathPoint {
    Vec3 position;
    Vec3 direction;  // unit, along the driving direction
    Vec3 right;      // unit, to the driver's right
    float distance;  // from the finish line
};

class TrackPath {
public:
    TrackPath(const TrackLayout& layout, Direction direction);

    float length() const { return length_; }
    const std::vector<PathPoint>& points() const { return points_; }
    // The point at `distance` metres from the finish line, wrapping around the lap.
    PathPoint at(float distance) const;
    // Yaw in degrees that faces the driving direction at `distance`.
    float yawAt(float distance) const;
    // Smallest distance between the centre line and `p` (height ignored).
    float clearance(Vec3 p) const;
    // Tightest radius of curvature, measured over `window` metres.
    float minimumRadius(float window = 20) const;

private:
    std::vector<PathPoint> points_;
    float length_ = 0;
    float maxStep_ = 0;  // the longest flat distance between neighbouring points
};

struct Pose {
    Vec3 position;
    float yaw;  // degrees about up
};

struct BarrierBox {
    Vec3 centre, halfExtents;
    float yaw;
};

// The race furniture of one track entry, as plain data.
struct TrackPlan {
    float length = 0;
    Pose finish;
    float finishHalfWidth = 0;
    Pose playerGrid;
    std::vector<Pose> opponentGrid;  // four
    std::vector<Vec3> waypoints;
    std::vector<Pose> checkpoints;
    std::vector<Vec3> coins;
    std::vector<BarrierBox> barriers;
    std::vector<BarrierBox> props;  // buildings or tree trunks, off the road
    Vec3 groundCentre, groundHalfExtents;
};

TrackPlan planTrack(const TrackLayout& layout, Direction direction);

}  // namespace qr
