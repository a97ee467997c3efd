#pragma once
// The game time at which each racer passed each waypoint, and from it the time gap between two
// racers: how much later one passed the furthest waypoint that both have passed.
#include <optional>
#include <vector>

namespace qr {

class WaypointTracker;

class RaceSplits {
public:
    explicit RaceSplits(std::vector<const WaypointTracker*> racers);
    // Call once a frame: records the waypoints passed since the last call at `gameTime`.
    void sample(double gameTime);
    // Seconds `other` is behind `reference` (negative: ahead), or nothing when they have no passed
    // waypoint in common.
    std::optional<double> gap(size_t reference, size_t other) const;

private:
    std::vector<const WaypointTracker*> racers_;
    std::vector<std::vector<double>> passedAt_;  // per racer, per waypoint passed
};

}  // namespace qr
