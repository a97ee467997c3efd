#pragma once
// A quad bike's tuning and look, as data the vehicle takes: the game's bikes are a table of these,
// kept in the game. The defaults are a plain bike that drives, what the game's bikes are tuned
// from.
#include "platform/core/math.h"
#include "platform/render/bike_look.h"

namespace qr {

struct VehicleStats {
    const char* name = "";
    // Drive.
    float topSpeed = 26;       // m/s on the flat without nitro
    float engineForce = 1500;  // N at the wheels from standstill, falls to 0 at topSpeed
    float brakeImpulse = 9;    // per wheel and physics step, N s
    float reverseSpeed = 6;    // m/s
    // Handling.
    float maxSteerDegrees = 32;       // at standstill
    float highSpeedSteerDegrees = 9;  // at topSpeed, for stability
    float steerRate = 4;              // steering travel per second, 0..1 units
    float frictionSlip = 2.6f;        // tyre grip
    float rearGrip = 1.15f;           // rear grip relative to the front: above 1 keeps the tail in line
    float handbrakeGrip = 0.4f;       // rear grip factor while the handbrake is held
    float rollInfluence = 0.05f;      // 0 keeps the bike flat in corners, 1 is the raw tyre torque
    // Chassis.
    float mass = 260;                    // kg
    Vec3 chassisSize{1.1f, 0.6f, 1.9f};  // full extents of the body box
    float chassisLift = 0.55f;           // body box centre above the body origin: a low centre of mass
    float tipResistance = 3.0f;          // roll and pitch inertia relative to the box's own, against knocks and kerbs
    // The rider keeps the bike on its wheels: a lean of up to uprightAssistDegrees from upright is
    // pulled back (1/s^2 per unit of the lean's sine) and its roll and pitch rates damped (1/s).
    // Past that angle the bike is falling over and the assist lets go.
    float uprightStiffness = 30.0f;
    float uprightDamping = 8.0f;
    float uprightAssistDegrees = 60.0f;
    float wheelRadius = 0.34f;
    float axleFront = 0.72f, axleRear = -0.68f;  // z of the axles in the vehicle's frame (front positive)
    float trackHalfWidth = 0.55f;                // x of the wheels
    float suspensionRest = 0.32f, suspensionStiffness = 30, suspensionDamping = 4.4f, suspensionCompression = 2.6f;
    // Nitro: a reserve of 0..nitroCapacity units.
    float nitroCapacity = 100;  // 0: no nitro
    float nitroBurnRate = 25;   // units per second while boosting
    float nitroRefillRate = 6;  // units per second while not boosting
    float nitroForce = 1200;    // extra forward force, N
    float nitroTopSpeed = 32;   // m/s while boosting
    // Skid marks.
    float skidThreshold = 0.3f;  // wheel slip (0 grip .. 1 full slide) above which a wheel lays marks
    VehicleLook look{{0.8f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0.15f, 0.15f, 0.15f}};
};

// The look of a bike with these stats, added to `o`.
BikeLook& addBikeLook(SceneObject& o, const VehicleStats& stats);

}  // namespace qr
