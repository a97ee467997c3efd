#include "race/waypoint_tracker.h"

#include <array>
#include <cmath>

#include "platform/core/debug_lines.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_agent.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoint_container.h"

namespace qr {

QR_DESCRIBE_AS(WaypointTracker, "Dravel_AI") {
    c.field("carController", &WaypointTracker::vehicle)
        .field("waypointsContainer", &WaypointTracker::waypointsContainer)
        .field("currentWaypoint", &WaypointTracker::currentWaypoint)
        .field("wideRayLength", &WaypointTracker::wideRayLength)
        .field("tightRayLength", &WaypointTracker::tightRayLength)
        .field("sideRayLength", &WaypointTracker::sideRayLength)
        .field("obstacleLayers", &WaypointTracker::obstacleLayers)
        .field("rayInput", &WaypointTracker::rayInput)
        .field("raycasting", &WaypointTracker::raycasting)
        .field("lap", &WaypointTracker::lap)
        .field("totalWaypointPassed", &WaypointTracker::waypointsPassed)
        .field("nextWaypointPassRadius", &WaypointTracker::nextWaypointPassRadius)
        .field("ignoreWaypointNow", &WaypointTracker::ignoreWaypointNow)
        .field("navigator", &WaypointTracker::navigator);
}

namespace {

// The length is a pointer to a member, so each probe reads the racer's current setting while the
// table itself stays constant.
struct ProbeRay {
    float angle;  // degrees, positive toward the racer's right
    int WaypointTracker::*length;
    float weight;
};

// Each weight has the opposite sign to its ray's side, so the sum points away from the obstacle.
// Equal hits on both sides cancel out.
constexpr std::array<ProbeRay, 6> kProbe{{
    {25, &WaypointTracker::wideRayLength, -0.5f},
    {-25, &WaypointTracker::wideRayLength, 0.5f},
    {7, &WaypointTracker::tightRayLength, -1.0f},
    {-7, &WaypointTracker::tightRayLength, 1.0f},
    {90, &WaypointTracker::sideRayLength, -1.0f},
    {-90, &WaypointTracker::sideRayLength, 1.0f},
}};

}  // namespace

// The nearer the hit, the more of the weight counts: weight -1 on a ray of 20 hit at 5 gives
// -0.75, and a hit at the full length gives 0. A ray without length contributes nothing.
float WaypointTracker::rayContribution(float weight, float hitDistance, float rayLength) {
    return lerp(weight, 0.0f, rayLength > 0 ? hitDistance / rayLength : 1.0f);
}

float WaypointTracker::distanceToNextWaypoint() const {
    if (!waypointsContainer || waypointsContainer->count() == 0) return 0;
    // Wrapped because the index may still be out of range before followWaypoints has put it right.
    const int index = waypointsContainer->wrap(currentWaypoint);
    const SceneObject* target = waypointsContainer->waypoints[static_cast<size_t>(index)];
    if (!target) return 0;
    const Vec3 d = target->position() - object().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
}

// Exactly 0.5 does not override, so one wide ray, whose weight is 0.5, can't do it alone even at
// zero distance.
bool WaypointTracker::overridesWaypoint(float input) { return std::fabs(input) > 0.5f; }

// A container set beforehand is kept, but the vehicle is looked up on this object regardless. The
// navigator and physics world obtained here are used without null checks later, so this must run
// before any frame or physics step.
void WaypointTracker::onCreate() {
    vehicle = object().find<VehicleController>();
    if (!waypointsContainer) waypointsContainer = scene().first<WaypointContainer>(true);
    navigatorObject_ = &scene().create("Navigator", &object());
    navigator = &navigatorObject_->add<NavAgent>();
    navigator->radius = 1.0f;
    navigator->speed = 1.0f;
    navigator->angularSpeed = 100000.0f;
    navigator->acceleration = 100000.0f;
    navigator->height = 1.0f;
    navigator->avoidancePriority = 99;
    navigator->applySettings();
    world_ = &PhysicsWorld::in(scene());
}

bool WaypointTracker::controlled() const { return vehicle && vehicle->canBeControlled; }

// Distance of the front axle ahead of the racer's origin.
float WaypointTracker::axleOffset() const {
    SceneObject* wheel = vehicle ? vehicle->frontLeftWheel() : nullptr;
    return wheel ? wheel->localPosition().z : 0.0f;
}

void WaypointTracker::onFrame() {
    if (!controlled()) return;
    navigatorObject_->setPosition(object().position());
    navigatorObject_->setPosition(navigatorObject_->position() + object().forward() * axleOffset());
}

void WaypointTracker::onPhysicsStep() {
    if (!controlled()) return;
    followWaypoints();
    // Probing can be spread over steps: with probeEvery 3 and probeOffset 1, it runs at controlled
    // steps 2, 5 and 8. In between, the ray fields keep their last values.
    if (probeEvery <= 1 || (controlledSteps_ + probeOffset) % probeEvery == 0) probeObstacles();
    ++controlledSteps_;
}

void WaypointTracker::followWaypoints() {
    if (!waypointsContainer) {
        engine().log().error("Waypoints Container Couldn't Found!");
        return;
    }
    const auto& list = waypointsContainer->waypoints;
    const int n = static_cast<int>(list.size());
    if (n == 0) {
        engine().log().error("Waypoints Container Doesn't Have Any Waypoints!");
        return;
    }
    // A start index beyond the list (a scene value) begins the list again.
    if (currentWaypoint < 0 || currentWaypoint >= n) currentWaypoint = 0;
    SceneObject* target = list[static_cast<size_t>(currentWaypoint)];
    if (!target) return;
    const Vec3 w = target->position();
    // The waypoint at the racer's own height: only the horizontal distance counts.
    const Vec3 local = object().inverseTransformPoint({w.x, object().position().y, w.z});
    if (navigator && navigator->isOnNavMesh()) navigator->setDestination(w);
    // At most one waypoint is passed per step. With 10 waypoints, passing index 9 returns to 0 and
    // adds a lap, while waypointsPassed keeps rising because the ranking compares it across laps.
    if (local.length() < static_cast<float>(nextWaypointPassRadius)) {
        ++currentWaypoint;
        ++waypointsPassed;
        if (currentWaypoint >= n) {
            currentWaypoint = 0;
            ++lap;
        }
    }
}

void WaypointTracker::probeObstacles() {
    const Vec3 forward = object().forward();
    const Vec3 up = object().up();
    const Vec3 origin = object().position() + forward * axleOffset();
    DebugLines* lines = DebugLines::shownIn(scene());
    float sum = 0;
    bool anyHit = false;
    std::array<PhysicsWorld::Ray, kProbe.size()> rays;
    for (size_t i = 0; i < kProbe.size(); ++i)
        rays[i] = {rotateAbout(forward, up, kProbe[i].angle), static_cast<float>(this->*kProbe[i].length)};
    std::array<RayHit, kProbe.size()> hits;
    std::array<bool, kProbe.size()> found{};
    world_->raycasts(origin, rays, obstacleLayers, hits, found);
    for (size_t i = 0; i < kProbe.size(); ++i) {
        const Vec3 end = origin + rays[i].direction * rays[i].maxDistance;
        if (lines) lines->line(origin, end, DebugLines::kWhite);
        const RayHit& hit = hits[i];
        if (!found[i] || hit.isTrigger || hit.root == &object()) continue;
        anyHit = true;
        sum += rayContribution(kProbe[i].weight, hit.distance, rays[i].maxDistance);
        if (lines) lines->line(origin, end, DebugLines::kRed);
    }
    raycasting = anyHit;
    rayInput = anyHit ? sum : 0.0f;
    ignoreWaypointNow = anyHit && overridesWaypoint(rayInput);
}

}  // namespace qr
