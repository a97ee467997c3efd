#pragma once
// The game's quad bikes, as data for the vehicle: the five player bikes (in shop order, the index
// the game saves for the chosen bike) differ in top speed, acceleration, handling and nitro; the
// opponents ride one shared bike. The vehicle shop shows the same numbers through shopRatings().
#include <array>

#include "platform/vehicle/vehicle_stats.h"

namespace qr {

inline constexpr int kPlayerBikes = 5;

// Shop order.
const std::array<VehicleStats, kPlayerBikes>& playerBikes();
// The bike at that index in shop order, or bike 0 for an index out of range.
const VehicleStats& playerBike(int index);
const VehicleStats& opponentBike();

// Ratings for the shop's panels, 0..100, relative to the fastest, quickest, most agile bike with
// the largest nitro reserve among the player bikes.
struct ShopRatings {
    int topSpeed, acceleration, handling, nitro;
    int topSpeedKmh;
};
ShopRatings shopRatings(const VehicleStats& s);

}  // namespace qr
