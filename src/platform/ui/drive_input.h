#pragma once
// Turns what the keyboard, a game controller and the touch controls report into the engine's
// input state. Every source counts at once: the strongest steer wins, pedals and buttons add up.
#include "platform/core/engine.h"
#include "platform/ui/touch_controls.h"

namespace qr {

struct KeyboardDrive {
    bool left = false, right = false, up = false, down = false;  // arrows or WASD
    bool brake = false;   // Space
    bool nitro = false;   // Shift
    bool back = false;    // Escape
};

struct PadDrive {
    float stickX = 0;                 // -1..1, raw
    float throttle = 0, brake = 0;    // triggers 0..1
    bool left = false, right = false; // d-pad
    bool nitro = false, handbrake = false, back = false;
};

inline constexpr float kStickDeadZone = 0.15f;

InputState mergeDrive(const KeyboardDrive& keys, const PadDrive& pad, const TouchDrive& touch);

}  // namespace qr
