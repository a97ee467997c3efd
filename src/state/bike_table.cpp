/*
 * Expands a compact tuning table into full vehicle stats and rates a bike against the best player
 * bike. What a row does not set keeps the VehicleStats default. The bikes are built once, on first
 * use, and handed out by reference. The ratings take their maxima from the same table, so retuning
 * one row can shift the ratings of the others.
 */
#include "state/bike_table.h"

#include <algorithm>
#include <cmath>

namespace qr {

namespace {

struct Tuning {
    const char* name;
    float topSpeed, engineForce, maxSteer, frictionSlip, nitroCapacity, nitroForce;
    Vec3 colour;
};

constexpr Tuning kPlayerTuning[kPlayerBikes] = {
    {"Rookie", 26, 1500, 30, 2.3f, 60, 1000, {0.85f, 0.15f, 0.1f}},
    {"Scout", 29, 1700, 31, 2.45f, 75, 1100, {0.1f, 0.45f, 0.85f}},
    {"Ranger", 32, 1950, 32, 2.6f, 90, 1250, {0.15f, 0.7f, 0.2f}},
    {"Raptor", 35, 2250, 33, 2.75f, 110, 1400, {0.95f, 0.75f, 0.1f}},
    {"Titan", 38, 2600, 34, 2.9f, 130, 1600, {0.55f, 0.15f, 0.75f}},
};

// A bike is the vehicle's plain bike with what sets it apart.
VehicleStats tuned(const Tuning& t) {
    VehicleStats s;
    s.name = t.name;
    s.topSpeed = t.topSpeed;
    s.engineForce = t.engineForce;
    s.maxSteerDegrees = t.maxSteer;
    s.frictionSlip = t.frictionSlip;
    s.nitroCapacity = t.nitroCapacity;
    s.nitroForce = t.nitroForce;
    // Derived, not tuned by row: Rookie's 26 gives 32.5 with nitro.
    s.nitroTopSpeed = t.topSpeed * 1.25f;
    s.look.bodyColour = t.colour;
    return s;
}

}  // namespace

const std::array<VehicleStats, kPlayerBikes>& playerBikes() {
    static const std::array<VehicleStats, kPlayerBikes> bikes = [] {
        std::array<VehicleStats, kPlayerBikes> out{};
        for (int i = 0; i < kPlayerBikes; ++i) out[i] = tuned(kPlayerTuning[i]);
        return out;
    }();
    return bikes;
}

const VehicleStats& playerBike(int index) {
    const auto& bikes = playerBikes();
    return bikes[(index >= 0 && index < kPlayerBikes) ? index : 0];
}

const VehicleStats& opponentBike() {
    // As good as the best player bike: the driver's skill, which rises over the levels, decides how
    // much of it is used.
    static const VehicleStats bike = tuned({"Rival", 38, 2600, 34, 2.9f, 0, 0, {0.2f, 0.2f, 0.25f}});
    return bike;
}

ShopRatings shopRatings(const VehicleStats& s) {
    const auto& bikes = playerBikes();
    float top = 0, accel = 0, grip = 0, nitro = 0;
    for (const auto& b : bikes) {
        top = std::max(top, b.topSpeed);
        // tuned() leaves the mass at its default, so among the player bikes this ranking follows
        // engine force alone.
        accel = std::max(accel, b.engineForce / b.mass);
        // Handling is grip times steering angle: Titan's 2.9 * 34 = 98.6 is the best, and Rookie's
        // 2.3 * 30 = 69 rates 70.
        grip = std::max(grip, b.frictionSlip * b.maxSteerDegrees);
        nitro = std::max(nitro, b.nitroCapacity);
    }
    // Rookie's top speed of 26 against 38 rounds to 68. A best of zero yields 0 instead of a
    // division by zero.
    auto pct = [](float v, float best) { return best > 0 ? static_cast<int>(std::lround(100.0f * v / best)) : 0; };
    return {pct(s.topSpeed, top), pct(s.engineForce / s.mass, accel), pct(s.frictionSlip * s.maxSteerDegrees, grip),
            pct(s.nitroCapacity, nitro), static_cast<int>(std::lround(s.topSpeed * 3.6f))};
}

}  // namespace qr
