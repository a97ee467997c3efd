#pragma once
// Builds a complete quad bike on an object: its body collider (low centre of mass), the four wheel
// objects ("WheelFL", "WheelFR", "WheelRL", "WheelRR"), the VehicleController with the bike's
// stats, its tyre and nitro sounds ("SkidSound", "NitroSound"), a computer driver and the look the
// renderer draws. Scene builders call this one function.
//
// The wheel objects are the controller's `wheels`, named here for scripts and the debug view.
//
// Player bikes read the player's input and carry a switched-off computer driver with the autopilot
// skill (setAutopilot() switches it on). Opponent bikes are driven by their computer driver and
// start held (canBeControlled off) until the race releases them.
#include "platform/vehicle/vehicle_stats.h"
#include "state/opponent_skill.h"

namespace qr {

class ComputerDriver;
class SceneObject;
class VehicleController;
class WaypointContainer;

enum class BikeRole { Player, Opponent };

struct QuadBike {
    VehicleController* controller = nullptr;
    ComputerDriver* driver = nullptr;
};

QuadBike buildQuadBike(SceneObject& vehicle, const VehicleStats& stats, BikeRole role,
                       WaypointContainer* waypoints = nullptr, const DriverSkill& skill = opponentSkill(1));

}  // namespace qr
