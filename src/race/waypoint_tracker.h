#pragma once
// Every racer's progress along the waypoints, counted for the live standings, with a
// navigation agent kept level with the front axle and a six-ray obstacle probe.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/physics/physics_world.h"

namespace qr {

class NavAgent;
class VehicleController;
class WaypointContainer;

class WaypointTracker : public Component {
    QR_COMPONENT(WaypointTracker)
public:
    VehicleController* vehicle = nullptr;
    WaypointContainer* waypointsContainer = nullptr;
    int currentWaypoint = 0;
    int wideRayLength = 20;
    int tightRayLength = 20;
    int sideRayLength = 3;
    uint32_t obstacleLayers = kAllLayers;
    float rayInput = 0;
    bool raycasting = false;
    int lap = 0;
    int waypointsPassed = 0;
    int nextWaypointPassRadius = 40;
    bool ignoreWaypointNow = false;
    NavAgent* navigator = nullptr;
    // The probe looks every `probeEvery` controlled physics steps (1: every step), `probeOffset`
    // steps into that cycle, so that racers sharing a rate take turns.
    int probeEvery = 1;
    int probeOffset = 0;

    // Horizontal distance from the racer to the waypoint it approaches; 0 without waypoints.
    float distanceToNextWaypoint() const;

    // One probe ray's share of `rayInput`: `weight` at the ray's start, fading to 0 at its end.
    static float rayContribution(float weight, float hitDistance, float rayLength);
    // The probe steers the racer off its waypoint when the summed signal is this strong.
    static bool overridesWaypoint(float rayInput);

protected:
    void onCreate() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    bool controlled() const;
    float axleOffset() const;
    void followWaypoints();
    void probeObstacles();

    SceneObject* navigatorObject_ = nullptr;
    int controlledSteps_ = 0;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace qr
