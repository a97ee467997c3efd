#include "platform/vehicle/computer_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoint_container.h"

namespace qr {

QR_DESCRIBE(ComputerDriver) {
    c.field("waypointsContainer", &ComputerDriver::waypointsContainer)
        .field("currentWaypoint", &ComputerDriver::currentWaypoint)
        .field("reversals", &ComputerDriver::reversals)
        .field("resets", &ComputerDriver::resets);
}

namespace {

constexpr float kStuckSpeed = 1.0f;       // m/s: slower than this while pushing counts as stuck
constexpr float kStuckSeconds = 1.5f;
constexpr float kReverseSeconds = 1.2f;
constexpr int kReversalsBeforeReset = 3;  // backing out this often without reaching a waypoint
constexpr float kRacerHalfWidth = 1.6f;   // m either side of a racer that it keeps clear of

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// Angle in radians between two directions on the ground plane.
float turnAngle(Vec3 a, Vec3 b) {
    a = flat(a).normalized();
    b = flat(b).normalized();
    return std::acos(std::clamp(dot(a, b), -1.0f, 1.0f));
}

}  // namespace

void ComputerDriver::onCreate() { controller_ = object().find<VehicleController>(); }

void ComputerDriver::onEnable() {
    if (controller_) controller_->drivenByComputer = true;
}

void ComputerDriver::onDisable() {
    if (!controller_) return;
    controller_->drivenByComputer = false;
    controller_->throttleInput = controller_->brakeInput = controller_->steerInput = 0;
    controller_->handbrakeInput = controller_->nitroInput = false;
}

void ComputerDriver::onFirstRun() {
    racers_.clear();
    for (VehicleController* v : scene().all<VehicleController>())
        if (v != controller_) racers_.push_back(v);
}

void ComputerDriver::onTriggerEnd(SceneObject& other) {
    if (other.tag() == "coin") other.setActive(false);
}

float ComputerDriver::targetSpeed(float distanceToWaypoint) const {
    const WaypointContainer& w = *waypointsContainer;
    const float top = controller_->stats.topSpeed * skill.speedShare;
    const Vec3 pos = object().position();
    const Vec3 a = w.position(currentWaypoint), b = w.position(currentWaypoint + 1), c = w.position(currentWaypoint + 2);
    // The speed each of the next two bends allows, and what can still be braked down to it in time.
    const float bends[2] = {turnAngle(a - pos, b - a), turnAngle(b - a, c - b)};
    const float distances[2] = {distanceToWaypoint, distanceToWaypoint + flat(b - a).length()};
    float target = top;
    for (int i = 0; i < 2; ++i) {
        const float sharp = std::clamp(bends[i] / (90.0f * kDegToRad), 0.0f, 1.5f);
        const float bendSpeed = std::max(5.0f, top - (top - skill.cornerSpeed) * sharp);
        const float d = std::max(0.0f, distances[i] - skill.lookAhead * 0.5f);
        target = std::min(target, std::sqrt(bendSpeed * bendSpeed + 2.0f * skill.braking * d));
    }
    return target;
}

float ComputerDriver::avoidance(float& throttleScale) const {
    float push = 0;
    const float mySpeed = controller_->speed();
    for (VehicleController* other : racers_) {
        if (!other->object().activeInScene()) continue;
        const Vec3 rel = object().inverseTransformPoint(other->object().position());
        if (rel.z <= 0 || rel.z > skill.avoidDistance || std::fabs(rel.x) > 2 * kRacerHalfWidth) continue;
        const float closeness = (1.0f - rel.z / skill.avoidDistance) * (1.0f - std::fabs(rel.x) / (2 * kRacerHalfWidth));
        push += (rel.x >= 0 ? -1.0f : 1.0f) * closeness;
        if (rel.z < 6.0f && other->speed() < mySpeed) throttleScale = std::min(throttleScale, 0.6f);
    }
    return std::clamp(push, -1.0f, 1.0f);
}

void ComputerDriver::putBackOnTrack() {
    // At the last waypoint, facing the one it was heading for.
    const WaypointContainer& w = *waypointsContainer;
    const Vec3 from = w.position(currentWaypoint - 1), to = w.position(currentWaypoint);
    const Vec3 heading = flat(to - from);
    const float yaw = std::atan2(heading.x, heading.z) / kDegToRad;
    object().setPosition(from + kUp * 1.0f);
    object().setRotation(Quat::angleAxis(yaw, kUp));
    ++resets;
    reversalsSinceProgress_ = 0;
}

void ComputerDriver::onPhysicsStep() {
    if (!controller_) return;
    VehicleController& car = *controller_;
    if (!waypointsContainer) waypointsContainer = scene().first<WaypointContainer>(true);
    car.nitroInput = false;
    car.handbrakeInput = false;
    if (!waypointsContainer || waypointsContainer->count() == 0) {
        car.throttleInput = car.brakeInput = car.steerInput = 0;
        return;
    }
    const WaypointContainer& w = *waypointsContainer;
    const float dt = engine().time().fixedDeltaTime;
    currentWaypoint = w.wrap(currentWaypoint);

    Vec3 local = object().inverseTransformPoint(w.position(currentWaypoint));
    float dist = std::hypot(local.x, local.z);
    // Reached, or driven past at close range.
    if (dist < skill.reachRadius || (local.z < 0 && dist < 2.5f * skill.reachRadius)) {
        currentWaypoint = w.wrap(currentWaypoint + 1);
        reversalsSinceProgress_ = 0;
        local = object().inverseTransformPoint(w.position(currentWaypoint));
        dist = std::hypot(local.x, local.z);
    }

    // Aim at the waypoint, turning in toward the following one as it comes near.
    const Vec3 a = w.position(currentWaypoint), b = w.position(currentWaypoint + 1);
    const Vec3 leg = flat(b - a);
    const float legLength = leg.length();
    const float early = std::clamp(skill.lookAhead - dist, 0.0f, legLength);
    const Vec3 aim = legLength > 0 ? a + leg * (early / legLength) : a;
    const Vec3 aimLocal = object().inverseTransformPoint(aim);
    const float heading = std::atan2(aimLocal.x, aimLocal.z);
    float steer = heading / (car.stats.maxSteerDegrees * kDegToRad) * skill.steerGain;

    const float v = car.speed();
    const float want = targetSpeed(dist);
    float throttle = 0, brake = 0;
    if (v > want + 1.0f) {
        brake = std::clamp((v - want) / 4.0f, 0.3f, 1.0f);
    } else {
        throttle = std::clamp((want - v) / 3.0f + 0.35f, 0.0f, 1.0f);
    }
    // Far off its heading (after a spin) it turns round slowly rather than racing off sideways.
    if (std::fabs(heading) > 70.0f * kDegToRad && v > 8.0f) throttle = std::min(throttle, 0.3f);

    float throttleScale = 1.0f;
    steer += 0.7f * avoidance(throttleScale);
    throttle *= throttleScale;

    if (reverseFor_ > 0) {
        // Backing out: reverse with the wheels turned the other way.
        reverseFor_ -= dt;
        throttle = 0;
        brake = 1;
        steer = -steer;
    } else if (car.canBeControlled && throttle > 0.3f && std::fabs(v) < kStuckSpeed) {
        stuckFor_ += dt;
        if (stuckFor_ > kStuckSeconds) {
            stuckFor_ = 0;
            if (++reversalsSinceProgress_ > kReversalsBeforeReset) {
                putBackOnTrack();
            } else {
                reverseFor_ = kReverseSeconds;
                ++reversals;
            }
        }
    } else {
        stuckFor_ = 0;
    }

    car.throttleInput = throttle;
    car.brakeInput = brake;
    car.steerInput = std::clamp(steer, -1.0f, 1.0f);
}

bool setAutopilot(Scene& scene, bool on) {
    SceneObject* bike = scene.findActiveByTag("Player");
    VehicleController* car = bike ? bike->find<VehicleController>() : nullptr;
    if (!car) return false;
    ComputerDriver* driver = bike->find<ComputerDriver>();
    const bool fresh = !driver;
    if (fresh) {
        if (!on) return true;
        driver = &bike->add<ComputerDriver>();
        driver->skill = autopilotSkill();
    }
    if (on && (fresh || !driver->enabled())) {
        if (!driver->waypointsContainer) driver->waypointsContainer = scene.first<WaypointContainer>(true);
        if (driver->waypointsContainer && driver->waypointsContainer->count() > 0)
            driver->currentWaypoint = driver->waypointsContainer->nextFrom(bike->position());
    }
    driver->setEnabled(on);
    return true;
}

bool autopilotOn(const Scene& scene) {
    SceneObject* bike = scene.findActiveByTag("Player");
    ComputerDriver* driver = bike ? bike->find<ComputerDriver>() : nullptr;
    return driver && driver->isRunning();
}

}  // namespace qr
