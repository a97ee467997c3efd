#pragma once
// The quad bike's drive over a ray-cast wheel model: throttle, brake, steering, handbrake and
// nitro inputs, the can-be-controlled switch, its four wheel objects, speed, skid marks and an
// upright recovery after a flip.
//
// Drives through a dynamic Collider on the same object, added before it (the race's bike builder
// makes the whole bike); without one it only holds its switch and inputs. The wheels are child
// objects set in `wheels`; their local poses follow the suspension and steering every step, and a
// front wheel's local z is its axle's distance ahead of the bike's origin.
//
// Inputs are read inside each physics step, after every component's physics step, so it does not
// matter in which order a driver and the controller run. Inputs come from the fields, or, with
// `playerInput` on and no computer driver steering, from the engine's input state.
#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/vehicle/nitro.h"
#include "platform/vehicle/vehicle_stats.h"

class btRaycastVehicle;

namespace qr {

class AudioSource;
class Collider;
class EngineTone;

enum WheelIndex { kWheelFL = 0, kWheelFR = 1, kWheelRL = 2, kWheelRR = 3 };

struct WheelContact {
    bool inContact = false;
    float slip = 0;  // 0 full grip .. 1 sliding
    Vec3 point{}, normal{};
};

class VehicleController : public Component {
    QR_COMPONENT(VehicleController)
public:
    VehicleController();
    ~VehicleController() override;

    // Off: no drive input reaches the wheels and the parking brake holds the bike.
    bool canBeControlled = true;
    float throttleInput = 0;  // 0..1
    float brakeInput = 0;     // 0..1; reverses once the bike has stopped
    float steerInput = 0;     // -1 left .. +1 right
    bool handbrakeInput = false;
    bool nitroInput = false;
    bool playerInput = false;
    bool useNitro = true;
    // Set while a computer driver steers this bike; it then owns the input fields.
    bool drivenByComputer = false;

    VehicleStats stats;                    // the game sets it from its bike table
    std::array<SceneObject*, 4> wheels{};  // child objects, in WheelIndex order

    // Nitro bursts of this bike since it was created.
    int nitroBursts = 0;

    // Looping sounds, when set: the nitro while boosting, the tyres while any wheel slides.
    AudioSource* nitroSound = nullptr;
    AudioSource* skidSound = nullptr;
    // The engine's note, when set: it runs while the controller does and hears its speed and boost.
    EngineTone* engineTone = nullptr;
    // The bike's look, when set: it shows the steering and the nitro flame.
    BikeLook* look = nullptr;

    // Signed speed along the bike's forward direction, m/s.
    float speed() const;
    float speedKmh() const { return speed() * 3.6f; }
    // Full steering lock at the current speed, degrees.
    float steerLimitDegrees() const;
    // The steering applied at the last physics step, -1 left .. +1 right, whoever steered.
    float appliedSteer() const { return steer_; }
    const NitroTank& nitro() const { return nitro_; }
    SceneObject* frontLeftWheel() const { return wheels[kWheelFL]; }
    WheelContact wheelContact(int wheel) const;
    // Upright recoveries so far.
    int recoveries() const { return recoveries_; }
    // Times the bike tipped past the flipped angle, counted once per tip until it is upright again.
    int rollovers() const { return rollovers_; }
    btRaycastVehicle* raycastVehicle() const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPhysicsStep() override;

private:
    struct Impl;
    friend struct VehicleAction;
    void ensureVehicle();
    void attach();
    void leaveWorld();
    void beforeWheels(float dt);
    void afterWheels(float dt);
    void recoverIfFlipped(float dt);
    void keepUpright(float dt);

    std::unique_ptr<Impl> impl_;
    Collider* chassis_ = nullptr;
    NitroTank nitro_;
    float steer_ = 0;
    float flippedFor_ = 0;
    int recoveries_ = 0;
    bool tipped_ = false;
    int rollovers_ = 0;
};

}  // namespace qr
