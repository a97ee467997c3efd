#include "platform/vehicle/vehicle_controller.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/engine_tone.h"
#include "platform/core/engine.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/skid_marks.h"
#include "platform/vehicle/wheel_raycaster.h"

namespace qr {

QR_DESCRIBE(VehicleController) {
    c.field("canBeControlled", &VehicleController::canBeControlled)
        .field("throttleInput", &VehicleController::throttleInput)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("steerInput", &VehicleController::steerInput)
        .field("handbrakeInput", &VehicleController::handbrakeInput)
        .field("nitroInput", &VehicleController::nitroInput)
        .field("playerInput", &VehicleController::playerInput)
        .field("useNitro", &VehicleController::useNitro)
        .field("nitroBursts", &VehicleController::nitroBursts)
        .field("i", &VehicleController::nitroBursts);  // the burst counter's short name
}

namespace {

constexpr float kParkingBrake = 40.0f;       // N s per wheel and step: holds a bike on a slope
constexpr float kFlippedUp = 0.5f;           // chassis up·world up below this (tipped past 60°) counts as flipped
constexpr float kUprightAgain = 0.9f;        // and above this it is back on its wheels
constexpr float kFlipRecoverSeconds = 1.5f;  // upside down this long, and nearly still, puts it back
constexpr float kRecoverMaxSpeed = 3.0f;

}  // namespace

struct VehicleAction : btActionInterface {
    VehicleController* owner = nullptr;
    void updateAction(btCollisionWorld*, btScalar dt) override;
    void debugDraw(btIDebugDraw*) override {}
};

struct VehicleController::Impl {
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    VehicleAction action;
    PhysicsWorld* world = nullptr;  // where the action is registered
    SkidMarks* skids = nullptr;
    std::array<SkidTrail, 4> trails{};
};

void VehicleAction::updateAction(btCollisionWorld*, btScalar dt) {
    if (!owner->chassis_->inWorld()) return;  // its body was switched off on its own
    owner->beforeWheels(static_cast<float>(dt));
    auto& m = *owner->impl_;
    m.raycaster->gatherAround(*m.vehicle);
    m.vehicle->updateVehicle(dt);
    m.raycaster->forget();
    owner->afterWheels(static_cast<float>(dt));
}

VehicleController::VehicleController() : impl_(std::make_unique<Impl>()) { impl_->action.owner = this; }

VehicleController::~VehicleController() { leaveWorld(); }

btRaycastVehicle* VehicleController::raycastVehicle() const { return impl_->vehicle.get(); }

void VehicleController::onCreate() {
    nitro_.capacity = stats.nitroCapacity;
    nitro_.burnRate = stats.nitroBurnRate;
    nitro_.refillRate = stats.nitroRefillRate;
    nitro_.reserve = stats.nitroCapacity;
    impl_->skids = &SkidMarks::in(scene());
}

void VehicleController::onEnable() {
    if (engineTone) engineTone->setEnabled(true);
    attach();
}

void VehicleController::attach() {
    if (impl_->world) return;
    ensureVehicle();
    if (!impl_->vehicle || !chassis_ || !chassis_->inWorld()) return;
    impl_->world = chassis_->world();
    impl_->world->addAction(impl_->action);
}

// A body that joined the world after the controller was switched on (components added in the
// other order) is picked up here.
void VehicleController::onPhysicsStep() {
    if (!impl_->world) attach();
}

void VehicleController::onDisable() {
    if (engineTone) engineTone->setEnabled(false);
    leaveWorld();
}

void VehicleController::onDestroy() { leaveWorld(); }

void VehicleController::leaveWorld() {
    if (impl_->world) impl_->world->removeAction(impl_->action);
    impl_->world = nullptr;
    impl_->trails = {};
}

void VehicleController::ensureVehicle() {
    if (impl_->vehicle) return;
    Collider* chassis = object().find<Collider>();
    if (!chassis || !chassis->body() || chassis->type != BodyType::Dynamic) {
        return;  // a bike without a body: it keeps its switch and inputs and drives nothing
    }
    chassis_ = chassis;
    PhysicsWorld& w = PhysicsWorld::in(scene());
    btRigidBody* body = chassis_->body();
    body->setActivationState(DISABLE_DEACTIVATION);
    // Harder to roll or pitch than its box alone, as its yaw stays: knocks and kerbs tip it less.
    const btVector3 inertia = body->getLocalInertia();
    body->setMassProps(stats.mass,
                       btVector3(inertia.x() * stats.tipResistance, inertia.y(), inertia.z() * stats.tipResistance));
    body->updateInertiaTensor();
    Impl& m = *impl_;
    m.tuning.m_suspensionStiffness = stats.suspensionStiffness;
    m.tuning.m_suspensionDamping = stats.suspensionDamping;
    m.tuning.m_suspensionCompression = stats.suspensionCompression;
    m.tuning.m_frictionSlip = stats.frictionSlip;
    m.tuning.m_maxSuspensionTravelCm = stats.suspensionRest * 100.0f;
    m.tuning.m_maxSuspensionForce = stats.mass * 9.81f * 4.0f;
    m.raycaster = std::make_unique<WheelRaycaster>(&w.dynamics(), body);
    m.vehicle = std::make_unique<btRaycastVehicle>(m.tuning, body, m.raycaster.get());
    m.vehicle->setCoordinateSystem(0, 1, 2);
    const float connectY = stats.suspensionRest * 0.5f + stats.wheelRadius * 0.5f;
    for (int i = 0; i < 4; ++i) {
        const bool front = i == kWheelFL || i == kWheelFR;
        const float x = (i == kWheelFL || i == kWheelRL) ? -stats.trackHalfWidth : stats.trackHalfWidth;
        const float z = front ? stats.axleFront : stats.axleRear;
        btWheelInfo& wi = m.vehicle->addWheel(btVector3(x, connectY, z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                              stats.suspensionRest, stats.wheelRadius, m.tuning, front);
        wi.m_rollInfluence = stats.rollInfluence;
    }
    m.vehicle->resetSuspension();
    for (int i = 0; i < 4; ++i) m.vehicle->updateWheelTransform(i, false);
}

float VehicleController::speed() const {
    if (!chassis_ || !chassis_->body()) return 0;
    const btRigidBody* b = chassis_->body();
    btVector3 fwd = b->getWorldTransform().getBasis().getColumn(2);
    return static_cast<float>(b->getLinearVelocity().dot(fwd));
}

float VehicleController::steerLimitDegrees() const {
    const float speedShare = std::clamp(std::fabs(speed()) / stats.topSpeed, 0.0f, 1.0f);
    return lerp(stats.maxSteerDegrees, stats.highSpeedSteerDegrees, speedShare);
}

WheelContact VehicleController::wheelContact(int wheel) const {
    WheelContact c;
    if (!impl_->vehicle || wheel < 0 || wheel > 3) return c;
    const btWheelInfo& w = impl_->vehicle->getWheelInfo(wheel);
    c.inContact = w.m_raycastInfo.m_isInContact;
    c.slip = c.inContact ? std::clamp(1.0f - static_cast<float>(w.m_skidInfo), 0.0f, 1.0f) : 0.0f;
    c.point = fromBt(w.m_raycastInfo.m_contactPointWS);
    c.normal = fromBt(w.m_raycastInfo.m_contactNormalWS);
    return c;
}

void VehicleController::beforeWheels(float dt) {
    btRaycastVehicle& v = *impl_->vehicle;
    btRigidBody* body = chassis_->body();
    const InputState& in = engine().input();
    const bool fromPlayer = playerInput && !drivenByComputer;
    float throttle = 0, brake = 0, steer = 0;
    bool handbrake = false, boostButton = false;
    if (canBeControlled) {
        throttle = std::clamp(fromPlayer ? in.throttle : throttleInput, 0.0f, 1.0f);
        brake = std::clamp(fromPlayer ? in.brake : brakeInput, 0.0f, 1.0f);
        steer = std::clamp(fromPlayer ? in.steer : steerInput, -1.0f, 1.0f);
        handbrake = fromPlayer ? in.handbrake : handbrakeInput;
        boostButton = useNitro && (fromPlayer ? in.nitro : nitroInput);
    }
    // Steering moves toward the input at a limited rate and narrows with speed.
    const float v0 = speed();
    const float travel = stats.steerRate * dt;
    steer_ += std::clamp(steer - steer_, -travel, travel);
    const float angle = steerLimitDegrees() * steer_ * kDegToRad;
    v.setSteeringValue(angle, kWheelFL);
    v.setSteeringValue(angle, kWheelFR);

    if (nitro_.step(boostButton, throttle, dt)) ++nitroBursts;
    if (look) {
        look->steer = steerInput;
        look->flame = nitro_.boosting;
    }
    if (nitroSound && nitro_.boosting != nitroSound->playing()) {
        if (nitro_.boosting) nitroSound->play();
        else
            nitroSound->stop();
    }
    const float top = nitro_.boosting ? stats.nitroTopSpeed : stats.topSpeed;

    float force = 0, brakeImpulse = 0;
    if (throttle > 0) {
        force = throttle * stats.engineForce * std::clamp(1.0f - v0 / top, 0.0f, 1.0f);
    } else if (brake > 0) {
        if (v0 > 0.5f) brakeImpulse = brake * stats.brakeImpulse;
        else
            force = -brake * stats.engineForce * 0.6f * std::clamp(1.0f + v0 / stats.reverseSpeed, 0.0f, 1.0f);
    }
    if (!canBeControlled) brakeImpulse = kParkingBrake;
    for (int i = 0; i < 4; ++i) {
        const bool rear = i == kWheelRL || i == kWheelRR;
        v.applyEngineForce(force * 0.25f, i);
        float b = brakeImpulse;
        btWheelInfo& w = v.getWheelInfo(i);
        w.m_frictionSlip = rear ? stats.frictionSlip * stats.rearGrip : stats.frictionSlip;
        if (rear && handbrake) {
            b = std::max(b, stats.brakeImpulse * 1.5f);
            w.m_frictionSlip = stats.frictionSlip * stats.handbrakeGrip;
        }
        v.setBrake(b, i);
    }
    if (nitro_.boosting && v0 < stats.nitroTopSpeed) {
        btVector3 fwd = body->getWorldTransform().getBasis().getColumn(2);
        body->applyCentralImpulse(fwd * (stats.nitroForce * dt));
    }
}

void VehicleController::afterWheels(float dt) {
    btRaycastVehicle& v = *impl_->vehicle;
    const btTransform chassis = chassis_->body()->getWorldTransform();
    const btTransform toLocal = chassis.inverse();
    const float moving = static_cast<float>(chassis_->body()->getLinearVelocity().length());
    const float restLoad = stats.mass * 9.81f * 0.25f;
    bool anySliding = false;
    // The wheel poses were set at the start of this update from the chassis pose of this step;
    // updating them again here would clear the contact information read below.
    for (int i = 0; i < 4; ++i) {
        const btWheelInfo& w = v.getWheelInfo(i);
        if (SceneObject* wheel = wheels[i]) {
            btTransform local = toLocal * w.m_worldTransform;
            wheel->setLocalPosition(fromBt(local.getOrigin()));
            wheel->setLocalRotation(fromBt(local.getRotation()));
        }
        // A sliding wheel lays a chain of marks; the chain ends when it grips or leaves the ground.
        // A wheel that only brushes the ground (no load, so no grip either) is not sliding.
        const bool loaded = w.m_wheelsSuspensionForce > restLoad * 0.1f;
        const bool sliding =
            w.m_raycastInfo.m_isInContact && loaded && (1.0f - w.m_skidInfo) > stats.skidThreshold && moving > 1.0f;
        anySliding = anySliding || sliding;
        const Vec3 n = fromBt(w.m_raycastInfo.m_contactNormalWS);
        impl_->trails[i].step(*impl_->skids, sliding, fromBt(w.m_raycastInfo.m_contactPointWS) + n * 0.02f, n,
                              1.0f - static_cast<float>(w.m_skidInfo));
    }
    if (skidSound && anySliding != skidSound->playing()) {
        if (anySliding) skidSound->play();
        else
            skidSound->stop();
    }
    keepUpright(dt);
    recoverIfFlipped(dt);
    // The velocity is final for this step now, as the engine's note should hear it.
    if (engineTone) {
        engineTone->speed = speed();
        engineTone->boosting = nitro_.boosting;
    }
}

void VehicleController::keepUpright(float dt) {
    btRigidBody* body = chassis_->body();
    const btVector3 worldUp(0, 1, 0);
    const btVector3 up = body->getWorldTransform().getBasis().getColumn(1);
    if (up.dot(worldUp) < std::cos(stats.uprightAssistDegrees * kDegToRad)) return;
    // Turning about up x worldUp brings the bike's up toward the sky; its length is the lean's sine.
    const btVector3 lean = up.cross(worldUp);
    const btVector3 spin = body->getAngularVelocity();
    const btVector3 tipping = spin - worldUp * spin.dot(worldUp);  // yaw is the rider's own
    const btVector3 change = (lean * stats.uprightStiffness - tipping * stats.uprightDamping) * dt;
    body->setAngularVelocity(spin + change);
}

void VehicleController::recoverIfFlipped(float dt) {
    btRigidBody* body = chassis_->body();
    btTransform t = body->getWorldTransform();
    const float upY = static_cast<float>(t.getBasis().getColumn(1).y());
    const float moving = static_cast<float>(body->getLinearVelocity().length());
    if (upY < kFlippedUp && !tipped_) ++rollovers_;
    if (upY < kFlippedUp) tipped_ = true;
    else if (upY > kUprightAgain)
        tipped_ = false;
    flippedFor_ = (upY < kFlippedUp && moving < kRecoverMaxSpeed) ? flippedFor_ + dt : 0.0f;
    if (flippedFor_ < kFlipRecoverSeconds) return;
    // Back on its wheels where it lies, facing the way it was heading, a little above the ground.
    btVector3 fwd = t.getBasis().getColumn(2);
    const float yaw = std::atan2(static_cast<float>(fwd.x()), static_cast<float>(fwd.z())) / kDegToRad;
    btTransform upright(toBt(Quat::angleAxis(yaw, kUp)), t.getOrigin() + btVector3(0, 1.0f, 0));
    body->setWorldTransform(upright);
    body->setInterpolationWorldTransform(upright);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    impl_->vehicle->resetSuspension();
    flippedFor_ = 0;
    ++recoveries_;
}

}  // namespace qr
