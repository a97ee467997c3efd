#pragma once
// The game's computer drivers, as data for the driver: the opponents' skill curve over the levels,
// each level's four opponents spread over its skill band with styles of their own, and the
// autopilot that drives the player's bike.
#include "platform/vehicle/driver_skill.h"

namespace qr {

inline constexpr int kOpponentSlots = 4;

// Opponent `slot` (0..3, the order of the racers AI1..AI4) of `level`. The level's band rises from
// level 1, the easiest, to level 30; later levels keep the level-30 band.
DriverSkill opponentSkill(int level, int slot = 0);
DriverSkill autopilotSkill();

}  // namespace qr
