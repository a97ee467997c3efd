#pragma once
// Every quad bike's tuning and look, as data. The five player bikes (in shop order, the index the
// game saves for the chosen bike) differ in top speed, acceleration, handling and nitro; the
// opponents ride one shared bike. The vehicle shop shows the same numbers through shopRatings().
#include <array>

#include "platform/core/math.h"
#include "platform/render/bike_look.h"

namespace qr {

struct VehicleStats {
    const char* name;
    // Drive.
    float topSpeed;      // m/s on the flat without nitro
    float engineForce;   // N at the wheels from standstill, falls to 0 at topSpeed
    float brakeImpulse;  // per wheel and physics step, N s
    float reverseSpeed;  // m/s
    // Handling.
    float maxSteerDegrees;        // at standstill
    float highSpeedSteerDegrees;  // at topSpeed, for stability
    float steerRate;              // steering travel per second, 0..1 units
    float frictionSlip;           // tyre grip
    float rearGrip;               // rear grip relative to the front: above 1 keeps the tail in line
    float handbrakeGrip;          // rear grip factor while the handbrake is held
    float rollInfluence;          // 0 keeps the bike flat in corners, 1 is the raw tyre torque
    // Chassis.
    float mass;           // kg
    Vec3 chassisSize;     // full extents of the body box
    float chassisLift;    // body box centre above the body origin: a low centre of mass
    float tipResistance;  // roll and pitch inertia relative to the box's own, against knocks and kerbs
    // The rider keeps the bike on its wheels: a lean of up to uprightAssistDegrees from upright is
    // pulled back (1/s^2 per unit of the lean's sine) and its roll and pitch rates damped (1/s).
    // Past that angle the bike is falling over and the assist lets go.
    float uprightStiffness;
    float uprightDamping;
    float uprightAssistDegrees;
    float wheelRadius;
    float axleFront, axleRear;  // z of the axles in the vehicle's frame (front positive)
    float trackHalfWidth;       // x of the wheels
    float suspensionRest, suspensionStiffness, suspensionDamping, suspensionCompression;
    // Nitro: a reserve of 0..nitroCapacity units.
    float nitroCapacity;    // 0: no nitro
    float nitroBurnRate;    // units per second while boosting
    float nitroRefillRate;  // units per second while not boosting
    float nitroForce;       // extra forward force, N
    float nitroTopSpeed;    // m/s while boosting
    // Skid marks.
    float skidThreshold;  // wheel slip (0 grip .. 1 full slide) above which a wheel lays marks
    VehicleLook look;
};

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

// The look of a bike with these stats, added to `o`.
BikeLook& addBikeLook(SceneObject& o, const VehicleStats& stats);

}  // namespace qr
