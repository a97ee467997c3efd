/*
 * Assembles a drivable bike by adding components to an object the caller has already made. One
 * array of four wheel objects links the parts: it is filled first, then handed to the controller
 * that moves the wheels and to the look that draws them. The role decides who steers, through the
 * input flag, the computer driver's skill and whether that driver is enabled. The returned
 * pointers refer to components on the vehicle and do not own them.
 */
#include "scenes/quad_bike.h"

#include <array>

#include "platform/audio/audio_source.h"
#include "platform/audio/engine_tone.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/opponent_skill.h"

namespace qr {

namespace {

// Indexed by the same numbers as kWheelFL and its siblings, so the order must match theirs or a
// wheel's name and position disagree.
constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

}  // namespace

QuadBike buildQuadBike(SceneObject& vehicle, const VehicleStats& stats, BikeRole role, WaypointContainer* waypoints,
                       const DriverSkill& skill) {
    auto& body = vehicle.add<Collider>();
    body.shape = ShapeKind::Box;
    body.size = stats.chassisSize;
    body.center = {0, stats.chassisLift, 0};
    body.type = BodyType::Dynamic;
    body.mass = stats.mass;
    body.friction = 0.4f;
    body.angularDamping = 0.2f;
    body.alwaysAwake = true;

    // Rest poses; the controller moves them with the suspension from the first step on.
    std::array<SceneObject*, 4> wheels{};
    for (int i = 0; i < 4; ++i) {
        SceneObject& wheel = vehicle.scene().create(kWheelNames[i], &vehicle);
        wheels[static_cast<size_t>(i)] = &wheel;
        const bool front = i == kWheelFL || i == kWheelFR;
        const bool left = i == kWheelFL || i == kWheelRL;
        // Left is negative x. Height is half the radius less half the suspension rest length: 0.3
        // and 0.2 would give 0.05.
        wheel.setLocalPosition({left ? -stats.trackHalfWidth : stats.trackHalfWidth,
                                stats.wheelRadius * 0.5f - stats.suspensionRest * 0.5f,
                                front ? stats.axleFront : stats.axleRear});
    }

    QuadBike out;
    auto& controller = vehicle.add<VehicleController>();
    controller.stats = stats;
    controller.wheels = wheels;
    out.controller = &controller;

    // The bike's own sounds, looping while they last.
    auto sound = [&vehicle](const char* name, const char* clip) {
        // A child of the bike, so the sound moves with it.
        auto& a = vehicle.scene().create(name, &vehicle).add<AudioSource>();
        a.clip = clip;
        a.loop = true;
        return &a;
    };
    controller.skidSound = sound("SkidSound", "skid");
    controller.engineTone = &vehicle.add<EngineTone>();
    // Otherwise nitroSound keeps its default; opponents also have useNitro cleared below.
    if (stats.nitroCapacity > 0 && role == BikeRole::Player) controller.nitroSound = sound("NitroSound", "nitro");

    auto& driver = vehicle.add<ComputerDriver>();
    driver.waypointsContainer = waypoints;
    out.driver = &driver;
    // This branch does not hold the bike. A caller that wants it held clears canBeControlled on
    // the returned controller, as the race scene does.
    if (role == BikeRole::Player) {
        controller.playerInput = true;
        driver.skill = autopilotSkill();
        driver.setEnabled(false);
    } else {
        controller.useNitro = false;
        controller.canBeControlled = false;
        driver.skill = skill;
    }

    BikeLook& look = addBikeLook(vehicle, stats);
    // The look shares the controller's wheel objects, so the drawn wheels follow the suspension.
    look.wheels = wheels;
    controller.look = &look;
    return out;
}

}  // namespace qr
