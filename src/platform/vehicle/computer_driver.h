#pragma once
// Drives a bike along a waypoint container. Each physics step runs these steps in order:
//   advanceWaypoint  moves on once the waypoint it heads for is reached, or passed close by;
//   steer            aims at a point ahead on the curve through the waypoints, in its lane;
//   chooseSpeed      throttle or brake for the bends ahead (targetSpeed);
//   avoid            steers around racers just ahead and eases off behind slower ones;
//   recover          backs out when stuck, and puts the bike back on the track when that fails.
// It never uses nitro. How well it drives is its DriverSkill.
//
// Needs a VehicleController on the same object; while running it owns that controller's inputs.
// `currentWaypoint` is the index it heads for (a spawn point sets it before the race).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/vehicle/driver_skill.h"

namespace qr {

class VehicleController;
class WaypointContainer;

class ComputerDriver : public Component {
    QR_COMPONENT(ComputerDriver)
public:
    WaypointContainer* waypointsContainer = nullptr;  // the first active one in the scene when unset
    int currentWaypoint = 0;
    DriverSkill skill;  // the game sets it from its skill curve
    // Metres right (negative: left) of its skill's lane that it drives along.
    float lineOffset = 0;
    // Share of its top speed and grip added for now, up to the skill's catchUpMax (set by the race
    // while it trails the player).
    float paceBoost = 0;

    // Times it backed out of a stuck spot, and times it was put back on the track.
    int reversals = 0;
    int resets = 0;

    VehicleController* controller() const { return controller_; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFirstRun() override;
    void onPhysicsStep() override;

private:
    // What a step asks of the bike: pedals 0..1 and steering -1..1 (clamped when applied).
    struct DriveInputs {
        float throttle = 0;
        float brake = 0;
        float steer = 0;
    };
    // The steering toward the aim point, and the angle (radians, right positive) to that point.
    struct Aim {
        float steer;
        float heading;
    };

    float advanceWaypoint();
    Aim steer(float speed) const;
    DriveInputs chooseSpeed(float distanceToWaypoint, float speed, const Aim& aim) const;
    void avoid(DriveInputs& inputs) const;
    bool recover(float speed, DriveInputs& inputs);

    float distanceTo(int waypoint) const;
    float targetSpeed(float distanceToWaypoint) const;
    Vec3 pointAhead(float distance) const;
    void putBackOnTrack();

    VehicleController* controller_ = nullptr;
    std::vector<VehicleController*> racers_;
    float stuckFor_ = 0;
    float reverseFor_ = 0;
    int reversalsSinceProgress_ = 0;
    float sinceProgress_ = 0;
};

}  // namespace qr
