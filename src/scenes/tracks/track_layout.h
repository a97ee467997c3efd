#pragma once
// The eight closed track layouts as data. Modern layouts are city blocks: corner points of a
// street polygon whose corners are rounded with `cornerRadius`. Green layouts are country roads:
// control points of a smooth closed curve. Every layout is driven in both directions.
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace qr {

enum class TrackFamily { Modern, Green };
enum class Direction { Forward, Backward };

struct Point2 {
    float x, z;
};

struct TrackLayout {
    std::string_view name;
    TrackFamily family;
    std::vector<Point2> points;  // metres; the race starts on the first edge (modern) or at the first point
    float cornerRadius = 0;      // modern only
    float roadWidth = 16;
};

// Physics layers of the track's colliders.
struct TrackLayers {
    static constexpr int kVehicle = 0;  // the quad bikes stay on the default layer
    static constexpr int kGround = 8;
    static constexpr int kBarrier = 9;
    static constexpr int kCheckpoint = 10;
    static constexpr int kPickup = 11;
};

// How a family's tracks are dressed and fenced.
struct TrackStyle {
    float barrierHeight;
    float barrierThickness;
    float kerbWidth;
    Vec3 groundColour, roadColour, kerbColour, barrierColour, propColour, propTopColour;
    float propSpacing;  // metres along the road between props on each side
};

// Where the race furniture sits along a lap, in metres from the finish line.
struct RaceFurniture {
    // Waypoint legs along the road: always longer than the trackers' pass radius of 40.
    static constexpr float kStraightWaypointSpacing = 70;
    static constexpr float kBendWaypointSpacing = 45;
    static constexpr float kBendDegrees = 15;  // a leg turning more than this is a bend
    static constexpr float kFirstWaypoint = 50;
    static constexpr float kPlayerGrid = 14;
    static constexpr float kGridRowGap = 10;
    static constexpr float kGridLane = 3.5f;
    static constexpr std::array<float, 3> kCheckpointFractions{0.25f, 0.5f, 0.75f};
    static constexpr float kCoinGroupSpacing = 150;
    static constexpr int kCoinsPerGroup = 3;
    static constexpr float kCoinGap = 7;
    static constexpr float kCoinLateral = 4;
};

const std::array<TrackLayout, 8>& trackLayouts();
// Entry `index` (0..3) of a family's track list.
const TrackLayout& trackLayout(TrackFamily family, int index);
const TrackStyle& trackStyle(TrackFamily family);

}  // namespace qr
