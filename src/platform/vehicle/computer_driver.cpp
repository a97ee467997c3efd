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

// Reaching waypoints: one passed by at this many reach radii counts as reached.
constexpr float kPassedWithinReaches = 2.5f;

// Steering.
constexpr float kMinAimReach2 = 1.0f;      // m^2: the aim point is never taken as closer than this
constexpr float kLaneProbe = 1.0f;         // m further along the line that gives its direction
constexpr float kBehindWheelAngle = 1.0f;  // rad: an aim point behind gets a full lock toward it

// Choosing the speed: pedals from how far the bike is off the speed it wants.
constexpr float kBrakeAbove = 1.0f;      // m/s over the wanted speed before it brakes
constexpr float kFullBrakeAbove = 3.0f;  // m/s over it: full brake
constexpr float kPedalSpan = 3.0f;       // m/s of difference over which a pedal goes up to full
constexpr float kLightestBrake = 0.3f;
constexpr float kCruiseThrottle = 0.35f;          // throttle at the wanted speed
constexpr float kEaseOnLockFrom = 10.0f;          // m/s: faster, it gives less power on a full lock...
constexpr float kEaseOnLock = 0.4f;               // ...by up to this share
constexpr float kOffHeading = 70.0f * kDegToRad;  // this far off its aim (after a spin)...
constexpr float kOffHeadingFrom = 8.0f;           // ...and faster than this (m/s)...
constexpr float kTurnRoundThrottle = 0.3f;        // ...it keeps to this throttle

// Bends: a turn below this (radians) is straight; no bend is taken slower than kSlowestBend m/s.
constexpr float kStraightTurn = 0.02f;
constexpr float kSlowestBend = 6.0f;
constexpr int kBendsAhead = 2;
constexpr float kShortestLeg = 1e-3f;  // m: legs shorter than this are taken as this long

// Avoiding other racers.
constexpr float kRacerHalfWidth = 1.6f;        // m either side of a racer that it keeps clear of
constexpr float kCloseBehind = 6.0f;           // m: this close behind a slower racer...
constexpr float kBehindSlowerThrottle = 0.6f;  // ...it keeps to this share of its throttle

// Recovering.
constexpr float kStuckSpeed = 2.0f;       // m/s: slower than this while pushing counts as stuck
constexpr float kPushingThrottle = 0.3f;  // throttle above this is pushing
constexpr float kStuckSeconds = 1.0f;
constexpr float kReverseSeconds = 1.2f;
constexpr int kReversalsBeforeReset = 2;     // backing out this often without reaching a waypoint
constexpr float kNoProgressSeconds = 12.0f;  // so long without reaching a waypoint: back on the track
// Put back on the track at the first of these spots beside the line (m) that is kResetClearance m
// clear of every racer, dropped from kResetDrop m above it.
constexpr float kResetSideSteps[] = {0.0f, 3.0f, -3.0f, 6.0f, -6.0f};
constexpr float kResetClearance = 2.5f;
constexpr float kResetDrop = 1.0f;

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

float ComputerDriver::targetSpeed(float distanceToWaypoint) const {
    const WaypointContainer& w = *waypointsContainer;
    const float boost = std::clamp(paceBoost, 0.0f, skill.catchUpMax);
    const float top = controller_->stats.topSpeed * std::min(1.0f, skill.speedShare + boost);
    const float grip = skill.cornerGrip * (1.0f + boost);
    // The bends at the next two waypoints: each one's radius from its turn and the legs around it,
    // the speed that radius allows, and what can still be braked down to it in time.
    Vec3 p[kBendsAhead + 2];
    for (int i = 0; i < kBendsAhead + 2; ++i) p[i] = w.position(currentWaypoint - 1 + i);
    float target = top;
    float ahead = distanceToWaypoint;
    for (int i = 1; i <= kBendsAhead; ++i) {
        const Vec3 in = flat(p[i] - p[i - 1]), out = flat(p[i + 1] - p[i]);
        const float turn = turnAngle(in, out);
        if (turn > kStraightTurn) {
            const float radius = 0.5f * (in.length() + out.length()) / turn;
            const float bendSpeed = std::max(kSlowestBend, std::sqrt(grip * radius));
            target = std::min(target, std::sqrt(bendSpeed * bendSpeed + 2.0f * skill.braking * ahead));
        }
        ahead += out.length();
    }
    return target;
}

void ComputerDriver::avoid(DriveInputs& inputs) const {
    float push = 0;
    float throttleScale = 1.0f;
    const float mySpeed = controller_->speed();
    for (VehicleController* other : racers_) {
        if (!other->object().activeInScene()) continue;
        const Vec3 rel = object().inverseTransformPoint(other->object().position());
        if (rel.z <= 0 || rel.z > skill.avoidDistance || std::fabs(rel.x) > 2 * kRacerHalfWidth) continue;
        const float closeness =
            (1.0f - rel.z / skill.avoidDistance) * (1.0f - std::fabs(rel.x) / (2 * kRacerHalfWidth));
        push += (rel.x >= 0 ? -1.0f : 1.0f) * closeness;
        if (rel.z < kCloseBehind && other->speed() < mySpeed)
            throttleScale = std::min(throttleScale, kBehindSlowerThrottle);
    }
    inputs.steer += skill.avoidSteer * std::clamp(push, -1.0f, 1.0f);
    inputs.throttle *= throttleScale;
}

Vec3 ComputerDriver::pointAhead(float distanceAhead) const {
    // Along the smooth curve through the waypoints (a straight line between them would cut every
    // bend by metres), measured in chord lengths, from where the bike is on the current leg.
    const WaypointContainer& w = *waypointsContainer;
    int leg = currentWaypoint - 1;  // the leg from waypoint `leg` to `leg + 1`
    Vec3 a = w.position(leg), b = w.position(leg + 1);
    Vec3 chord = flat(b - a);
    float length = std::max(chord.length(), kShortestLeg);
    float t = std::clamp(dot(flat(object().position() - a), chord) / (length * length), 0.0f, 1.0f);
    t += distanceAhead / length;
    for (int i = 0; i < w.count() && t > 1.0f; ++i) {
        const float beyond = (t - 1.0f) * length;
        ++leg;
        length = std::max(flat(w.position(leg + 1) - w.position(leg)).length(), kShortestLeg);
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
    for (float offset : kResetSideSteps) {
        spot = from + side * offset;
        bool taken = false;
        for (VehicleController* other : racers_)
            taken = taken ||
                    (other->object().activeInScene() && distance(other->object().position(), spot) < kResetClearance);
        if (!taken) break;
    }
    object().setPosition(spot + kUp * kResetDrop);
    object().setRotation(Quat::angleAxis(yaw, kUp));
    ++resets;
    reversalsSinceProgress_ = 0;
    sinceProgress_ = 0;
    reverseFor_ = stuckFor_ = 0;
}

void ComputerDriver::onPhysicsStep() {
    if (!controller_) return;
    VehicleController& bike = *controller_;
    if (!waypointsContainer) waypointsContainer = scene().first<WaypointContainer>(true);
    bike.nitroInput = false;
    bike.handbrakeInput = false;
    if (!waypointsContainer || waypointsContainer->count() == 0) {
        bike.throttleInput = bike.brakeInput = bike.steerInput = 0;
        return;
    }
    const float toWaypoint = advanceWaypoint();
    const float speed = bike.speed();
    DriveInputs inputs = chooseSpeed(toWaypoint, speed, steer(speed));
    avoid(inputs);
    // Put back on the track, it takes up driving again at the next step.
    if (!recover(speed, inputs)) return;
    bike.throttleInput = inputs.throttle;
    bike.brakeInput = inputs.brake;
    bike.steerInput = std::clamp(inputs.steer, -1.0f, 1.0f);
}

float ComputerDriver::distanceTo(int waypoint) const {
    const Vec3 local = object().inverseTransformPoint(waypointsContainer->position(waypoint));
    return std::hypot(local.x, local.z);
}

// Reached, or passed at close range: beyond the waypoint along the track, whichever way the bike
// happens to face. Returns the distance to the waypoint it now heads for.
float ComputerDriver::advanceWaypoint() {
    const WaypointContainer& w = *waypointsContainer;
    currentWaypoint = w.wrap(currentWaypoint);
    const float dist = distanceTo(currentWaypoint);
    const Vec3 toBike = flat(object().position() - w.position(currentWaypoint));
    const Vec3 onward = flat(w.position(currentWaypoint + 1) - w.position(currentWaypoint));
    const bool reached =
        dist < skill.reachRadius || (dot(toBike, onward) > 0 && dist < kPassedWithinReaches * skill.reachRadius);
    if (!reached) return dist;
    currentWaypoint = w.wrap(currentWaypoint + 1);
    reversalsSinceProgress_ = 0;
    sinceProgress_ = 0;
    return distanceTo(currentWaypoint);
}

// Pure pursuit: aim at the point of the waypoint line a speed-dependent distance ahead of where the
// bike is along it, and turn on the arc through that point.
ComputerDriver::Aim ComputerDriver::steer(float speed) const {
    const VehicleController& bike = *controller_;
    const float aimDistance = skill.lookAhead + skill.lookAheadSeconds * std::fabs(speed);
    Vec3 aim = pointAhead(aimDistance);
    if (const float offset = skill.lane + lineOffset; offset != 0) {
        const Vec3 along = flat(pointAhead(aimDistance + kLaneProbe) - aim);
        if (along.lengthSquared() > 1e-6f) aim += cross(kUp, along).normalized() * offset;
    }
    const Vec3 aimLocal = object().inverseTransformPoint(aim);
    const float reach2 = std::max(kMinAimReach2, aimLocal.x * aimLocal.x + aimLocal.z * aimLocal.z);
    const float wheelbase = bike.stats.axleFront - bike.stats.axleRear;
    float wheelAngle = std::atan(wheelbase * 2.0f * aimLocal.x / reach2);
    if (aimLocal.z < 0) wheelAngle = aimLocal.x >= 0 ? kBehindWheelAngle : -kBehindWheelAngle;
    return {wheelAngle / (bike.steerLimitDegrees() * kDegToRad) * skill.steerGain, std::atan2(aimLocal.x, aimLocal.z)};
}

ComputerDriver::DriveInputs ComputerDriver::chooseSpeed(float distanceToWaypoint, float speed, const Aim& aim) const {
    const float want = targetSpeed(distanceToWaypoint);
    DriveInputs inputs;
    inputs.steer = aim.steer;
    if (speed > want + kBrakeAbove) {
        inputs.brake =
            speed > want + kFullBrakeAbove ? 1.0f : std::clamp((speed - want) / kPedalSpan, kLightestBrake, 1.0f);
    } else {
        inputs.throttle = std::clamp((want - speed) / kPedalSpan + kCruiseThrottle, 0.0f, 1.0f);
        // Less power on a full lock at speed, so the rear stays behind the front.
        if (speed > kEaseOnLockFrom) inputs.throttle *= 1.0f - kEaseOnLock * std::min(1.0f, std::fabs(aim.steer));
    }
    // Far off its heading (after a spin) it turns round slowly rather than racing off sideways.
    if (std::fabs(aim.heading) > kOffHeading && speed > kOffHeadingFrom)
        inputs.throttle = std::min(inputs.throttle, kTurnRoundThrottle);
    return inputs;
}

// Backs out of a stuck spot with the wheels turned the other way, and puts the bike back on the
// track after too long without a waypoint or too many tries. False when it was put back on the
// track instead of being driven this step.
bool ComputerDriver::recover(float speed, DriveInputs& inputs) {
    const float dt = engine().time().fixedDeltaTime;
    const bool racing = controller_->canBeControlled;
    if (racing) sinceProgress_ += dt;
    if (sinceProgress_ > kNoProgressSeconds) {
        putBackOnTrack();
        return false;
    }
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        inputs.throttle = 0;
        inputs.brake = 1;
        inputs.steer = -inputs.steer;
    } else if (racing && inputs.throttle > kPushingThrottle && std::fabs(speed) < kStuckSpeed) {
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
    return true;
}

}  // namespace qr
