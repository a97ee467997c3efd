#pragma once
// Street lamps along a track, lit under a night sky: on alternate sides of the racing line, each
// arm reaching back over the road.
#include <vector>

#include "platform/core/math.h"
#include "platform/render/drawn_props.h"

namespace qr {

// At least this far apart along the waypoints, this far beside the line.
inline constexpr float kLampSpacing = 28.0f;
inline constexpr float kLampOffset = 8.0f;

// Lamp posts beside a closed loop of waypoints, in the waypoints' space; none for fewer than two.
std::vector<LampPost> streetLampsAlong(const std::vector<Vec3>& waypoints);

}  // namespace qr
