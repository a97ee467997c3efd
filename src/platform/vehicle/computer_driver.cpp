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
        .field("lineOffset", &ComputerDriver::lineOffset)
        .field("paceBoost", &ComputerDriver::paceBoost)
        .field("reversals", &ComputerDriver::reversals)
        .field("resets", &ComputerDriver::resets);
}

namespace {

constexpr float kStuckSpeed = 2.0f;  // m/s: slower than this while pushing counts as stuck
constexpr float kStuckSeconds = 1.0f;
constexpr float kReverseSeconds = 1.2f;
constexpr int kReversalsBeforeReset = 2;     // backing out this often without reaching a waypoint
constexpr float kNoProgressSeconds = 12.0f;  // so long without reaching a waypoint: back on the track
constexpr float kRacerHalfWidth = 1.6f;      // m either side of a racer that it keeps clear of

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
    const float boost = std::clamp(paceBoost, 0.0f, skill.catchUpMax);
    const float top = controller_->stats.topSpeed * std::min(1.0f, skill.speedShare + boost);
    const float grip = skill.cornerGrip * (1.0f + boost);
    // The bends at the next two waypoints: each one's radius from its turn and the legs around it,
    // the speed that radius allows, and what can still be braked down to it in time.
    Vec3 p[4];
    for (int i = 0; i < 4; ++i) p[i] = w.position(currentWaypoint - 1 + i);
    float target = top;
    float ahead = distanceToWaypoint;
    for (int i = 1; i <= 2; ++i) {
        const Vec3 in = flat(p[i] - p[i - 1]), out = flat(p[i + 1] - p[i]);
        const float turn = turnAngle(in, out);
        if (turn > 0.02f) {
            const float radius = 0.5f * (in.length() + out.length()) / turn;
            const float bendSpeed = std::max(6.0f, std::sqrt(grip * radius));
            target = std::min(target, std::sqrt(bendSpeed * bendSpeed + 2.0f * skill.braking * ahead));
        }
        ahead += out.length();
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
        const float closeness =
            (1.0f - rel.z / skill.avoidDistance) * (1.0f - std::fabs(rel.x) / (2 * kRacerHalfWidth));
        push += (rel.x >= 0 ? -1.0f : 1.0f) * closeness;
        if (rel.z < 6.0f && other->speed() < mySpeed) throttleScale = std::min(throttleScale, 0.6f);
    }
    return std::clamp(push, -1.0f, 1.0f);
}

Vec3 ComputerDriver::pointAhead(float distanceAhead) const {
    // Along the smooth curve through the waypoints (a straight line between them would cut every
    // bend by metres), measured in chord lengths, from where the bike is on the current leg.
    const WaypointContainer& w = *waypointsContainer;
    int leg = currentWaypoint - 1;  // the leg from waypoint `leg` to `leg + 1`
    Vec3 a = w.position(leg), b = w.position(leg + 1);
    Vec3 chord = flat(b - a);
    float length = std::max(chord.length(), 1e-3f);
    float t = std::clamp(dot(flat(object().position() - a), chord) / (length * length), 0.0f, 1.0f);
    t += distanceAhead / length;
    for (int i = 0; i < w.count() && t > 1.0f; ++i) {
        const float beyond = (t - 1.0f) * length;
        ++leg;
        length = std::max(flat(w.position(leg + 1) - w.position(leg)).length(), 1e-3f);
        t = beyond / length;
    }
    t = std::min(t, 1.0f);
    const Vec3 p0 = w.position(leg - 1), p1 = w.position(leg), p2 = w.position(leg + 1), p3 = w.position(leg + 2);
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

void ComputerDriver::putBackOnTrack() {
    // At the last waypoint, facing the one it was heading for.
    const WaypointContainer& w = *waypointsContainer;
    const Vec3 from = w.position(currentWaypoint - 1), to = w.position(currentWaypoint);
    const Vec3 heading = flat(to - from);
    const float yaw = std::atan2(heading.x, heading.z) / kDegToRad;
    // Beside the line rather than on top of a racer already there.
    const Vec3 side = cross(kUp, heading).normalized();
    Vec3 spot = from;
    for (float offset : {0.0f, 3.0f, -3.0f, 6.0f, -6.0f}) {
        spot = from + side * offset;
        bool taken = false;
        for (VehicleController* other : racers_)
            taken = taken || (other->object().activeInScene() && distance(other->object().position(), spot) < 2.5f);
        if (!taken) break;
    }
    object().setPosition(spot + kUp * 1.0f);
    object().setRotation(Quat::angleAxis(yaw, kUp));
    ++resets;
    reversalsSinceProgress_ = 0;
    sinceProgress_ = 0;
    reverseFor_ = stuckFor_ = 0;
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
    // Reached, or passed at close range: beyond the waypoint along the track, whichever way the
    // bike happens to face.
    const Vec3 toBike = flat(object().position() - w.position(currentWaypoint));
    const Vec3 onward = flat(w.position(currentWaypoint + 1) - w.position(currentWaypoint));
    if (dist < skill.reachRadius || (dot(toBike, onward) > 0 && dist < 2.5f * skill.reachRadius)) {
        currentWaypoint = w.wrap(currentWaypoint + 1);
        reversalsSinceProgress_ = 0;
        sinceProgress_ = 0;
        local = object().inverseTransformPoint(w.position(currentWaypoint));
        dist = std::hypot(local.x, local.z);
    }

    // Pure pursuit: aim at the point of the waypoint line a speed-dependent distance ahead of where
    // the bike is along it, and turn on the arc through that point.
    const float v = car.speed();
    const float aimDistance = skill.lookAhead + 0.35f * std::fabs(v);
    Vec3 aim = pointAhead(aimDistance);
    if (const float offset = skill.lane + lineOffset; offset != 0) {
        const Vec3 along = flat(pointAhead(aimDistance + 1.0f) - aim);
        if (along.lengthSquared() > 1e-6f) aim += cross(kUp, along).normalized() * offset;
    }
    const Vec3 aimLocal = object().inverseTransformPoint(aim);
    const float reach2 = std::max(1.0f, aimLocal.x * aimLocal.x + aimLocal.z * aimLocal.z);
    const float wheelbase = car.stats.axleFront - car.stats.axleRear;
    float wheelAngle = std::atan(wheelbase * 2.0f * aimLocal.x / reach2);
    if (aimLocal.z < 0) wheelAngle = aimLocal.x >= 0 ? 1.0f : -1.0f;  // behind: full lock toward it
    float steer = wheelAngle / (car.steerLimitDegrees() * kDegToRad) * skill.steerGain;
    const float heading = std::atan2(aimLocal.x, aimLocal.z);

    const float want = targetSpeed(dist);
    float throttle = 0, brake = 0;
    if (v > want + 1.0f) {
        brake = v > want + 3.0f ? 1.0f : std::clamp((v - want) / 3.0f, 0.3f, 1.0f);
    } else {
        throttle = std::clamp((want - v) / 3.0f + 0.35f, 0.0f, 1.0f);
        // Less power on a full lock at speed, so the rear stays behind the front.
        if (v > 10.0f) throttle *= 1.0f - 0.4f * std::min(1.0f, std::fabs(steer));
    }
    // Far off its heading (after a spin) it turns round slowly rather than racing off sideways.
    if (std::fabs(heading) > 70.0f * kDegToRad && v > 8.0f) throttle = std::min(throttle, 0.3f);

    float throttleScale = 1.0f;
    steer += 0.7f * avoidance(throttleScale);
    throttle *= throttleScale;

    if (car.canBeControlled) sinceProgress_ += dt;
    if (sinceProgress_ > kNoProgressSeconds) {
        putBackOnTrack();
        return;
    }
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
