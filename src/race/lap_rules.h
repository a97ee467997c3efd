#pragma once
// What makes a lap: each racer reaches the checkpoints in order and in the track's direction,
// and only then the finish line. Once the race is decided (race_state.h) the saved places stay as
// decided.
#include <cstddef>
#include <string_view>

namespace qr {

class SceneObject;

// The racer's index in the fixed order (the player, opponents 1 to 4), or -1 for another tag.
int racerIndex(std::string_view tag);

// True when `racer` comes into the gate from behind it, that is, driving the track's way.
bool drivingThrough(const SceneObject& gate, const SceneObject& racer);

}  // namespace qr
