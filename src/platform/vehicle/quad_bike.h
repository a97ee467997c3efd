#pragma once
// Builds a complete quad bike on an object: its body collider (low centre of mass), the four wheel
// objects ("WheelFL", "WheelFR", "WheelRL", "WheelRR"), the VehicleController with the bike's
// stats, its tyre and nitro sounds ("SkidSound", "NitroSound"), a computer driver and the look the
// renderer draws. Scene builders call this one function.
//
// Player bikes read the player's input and carry a switched-off computer driver with the autopilot
// skill (setAutopilot() switches it on). Opponent bikes are driven by their computer driver and
// start held (canBeControlled off) until the race releases them.
#include "platform/core/component.h"
#include "platform/vehicle/driver_skill.h"
#include "platform/vehicle/vehicle_stats.h"

namespace qr {

class ComputerDriver;
class VehicleController;
class WaypointContainer;

// What the renderer needs to draw a bike: colours and sizes.
class BikeLook : public Component {
    QR_COMPONENT(BikeLook)
public:
    VehicleLook look{};
    Vec3 bodySize{};
    float bodyLift = 0;
    float wheelRadius = 0, wheelWidth = 0;
};

enum class BikeRole { Player, Opponent };

struct QuadBike {
    VehicleController* controller = nullptr;
    ComputerDriver* driver = nullptr;
};

QuadBike buildQuadBike(SceneObject& vehicle, const VehicleStats& stats, BikeRole role,
                       WaypointContainer* waypoints = nullptr, const DriverSkill& skill = opponentSkill(1));

}  // namespace qr
