/*
 * Builds a bike's stats by copying one shared base and overwriting the few values that a tuning
 * row carries. The player bikes are made from their table on first use and then handed out by
 * reference, and the opponents' bike goes through the same step. The shop ratings are measured
 * against the finished player bikes, so a change to a row can move the ratings of every bike.
 */
#include "platform/vehicle/vehicle_stats.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace qr {

namespace {

// What every bike shares; the table below changes what sets them apart.
constexpr VehicleStats kBase{
    .name = "",
    .topSpeed = 26,
    .engineForce = 1500,
    .brakeImpulse = 9,
    .reverseSpeed = 6,
    .maxSteerDegrees = 32,
    .highSpeedSteerDegrees = 9,
    .steerRate = 4,
    .frictionSlip = 2.6f,
    .rearGrip = 1.15f,
    .handbrakeGrip = 0.4f,
    .rollInfluence = 0.05f,
    .mass = 260,
    .chassisSize = {1.1f, 0.6f, 1.9f},
    .chassisLift = 0.55f,
    .tipResistance = 3.0f,
    .uprightStiffness = 30.0f,
    .uprightDamping = 8.0f,
    .uprightAssistDegrees = 60.0f,
    .wheelRadius = 0.34f,
    .axleFront = 0.72f,
    .axleRear = -0.68f,
    .trackHalfWidth = 0.55f,
    .suspensionRest = 0.32f,
    .suspensionStiffness = 30,
    .suspensionDamping = 4.4f,
    .suspensionCompression = 2.6f,
    .nitroCapacity = 100,
    .nitroBurnRate = 25,
    .nitroRefillRate = 6,
    .nitroForce = 1200,
    .nitroTopSpeed = 32,
    .skidThreshold = 0.3f,
    .look = {{0.8f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0.15f, 0.15f, 0.15f}},
};

// The rows below fill these fields by position, so a reordered field of the same type would still
// compile and put numbers in the wrong place.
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

// Whatever a row does not name stays at the base value. Mass is one of these, so bikes differ in
// acceleration through engineForce alone.
VehicleStats tuned(const Tuning& t) {
    VehicleStats s = kBase;
    s.name = t.name;
    s.topSpeed = t.topSpeed;
    s.engineForce = t.engineForce;
    s.maxSteerDegrees = t.maxSteer;
    s.frictionSlip = t.frictionSlip;
    s.nitroCapacity = t.nitroCapacity;
    s.nitroForce = t.nitroForce;
    // Derived from the row, so the base's own nitroTopSpeed never reaches a finished bike: 26
    // gives 32.5 m/s and 38 gives 47.5 m/s.
    s.nitroTopSpeed = t.topSpeed * 1.25f;
    s.look.bodyColour = t.colour;
    return s;
}

}  // namespace

const std::array<VehicleStats, kPlayerBikes>& playerBikes() {
    // A local static is filled once, at the first call, so it is ready even for a caller that runs
    // during static initialisation.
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

// Its nitro capacity and force are 0, so its nitro rating is 0 too.
const VehicleStats& opponentBike() {
    // As good as the best player bike: the driver's skill, which rises over the levels, decides how
    // much of it is used.
    static const VehicleStats bike = tuned({"Rival", 38, 2600, 34, 2.9f, 0, 0, {0.2f, 0.2f, 0.25f}});
    return bike;
}

// For the first bike: speed 26/38 gives 68, force per mass 1500/2600 gives 58, grip times steering
// 69/98.6 gives 70, nitro 60/130 gives 46, and 26 m/s shows as 94 km/h.
ShopRatings shopRatings(const VehicleStats& s) {
    const auto& bikes = playerBikes();
    float top = 0, accel = 0, grip = 0, nitro = 0;
    for (const auto& b : bikes) {
        top = std::max(top, b.topSpeed);
        accel = std::max(accel, b.engineForce / b.mass);
        grip = std::max(grip, b.frictionSlip * b.maxSteerDegrees);
        nitro = std::max(nitro, b.nitroCapacity);
    }
    // A best value of 0 gives 0 instead of a division by zero. Nothing caps the result, so stats
    // above the best player bike rate over 100.
    auto pct = [](float v, float best) { return best > 0 ? static_cast<int>(std::lround(100.0f * v / best)) : 0; };
    return {pct(s.topSpeed, top), pct(s.engineForce / s.mass, accel), pct(s.frictionSlip * s.maxSteerDegrees, grip),
            pct(s.nitroCapacity, nitro), static_cast<int>(std::lround(s.topSpeed * 3.6f))};
}

BikeLook& addBikeLook(SceneObject& o, const VehicleStats& stats) {
    BikeLook& look = o.add<BikeLook>();
    look.look = stats.look;
    look.wheelRadius = stats.wheelRadius;
    return look;
}

}  // namespace qr
