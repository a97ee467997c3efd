/*
 * Keeps a list of times per racer, whose length is the number of waypoints recorded; sample()
 * extends the lists and gap() compares two of them at their last shared waypoint.
 */
#include "app/race_splits.h"

#include <algorithm>

#include "race/waypoint_tracker.h"

namespace qr {

namespace {
constexpr size_t kWaypointsReserved = 512;  // more than the longest race passes, so no list grows mid-race
}  // namespace

// racers_ is declared before passedAt_, so it is already filled when its size is used here.
RaceSplits::RaceSplits(std::vector<const WaypointTracker*> racers)
    : racers_(std::move(racers)), passedAt_(racers_.size()) {
    for (auto& times : passedAt_) times.reserve(kWaypointsReserved);
}

void RaceSplits::sample(double gameTime) {
    for (size_t i = 0; i < racers_.size(); ++i) {
        // A racer without a tracker counts as having passed none. Two waypoints passed within one
        // frame get the same time.
        const int passed = racers_[i] ? racers_[i]->waypointsPassed : 0;
        while (static_cast<int>(passedAt_[i].size()) < passed) passedAt_[i].push_back(gameTime);
    }
}

std::optional<double> RaceSplits::gap(size_t reference, size_t other) const {
    if (reference >= passedAt_.size() || other >= passedAt_.size()) return std::nullopt;
    // With 5 and 3 waypoints passed, the third (index 2) is compared.
    const size_t common = std::min(passedAt_[reference].size(), passedAt_[other].size());
    if (common == 0) return std::nullopt;
    return passedAt_[other][common - 1] - passedAt_[reference][common - 1];
}

}  // namespace qr
