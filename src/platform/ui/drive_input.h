#pragma once
// Turns what the keyboard, a game controller and the touch controls report into the engine's
// input state. Every source counts at once: the strongest steer wins, pedals and buttons add up.
#include "platform/core/engine.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/touch_controls.h"

namespace qr {

struct KeyboardDrive {
    bool left = false, right = false, up = false, down = false;  // steer, gas and brake keys
    bool brake = false;                                          // the hard-brake key
    bool nitro = false;
    bool back = false;  // Escape
};

// The drive keys held, by `held(scancode)`, under bindings `b`; the back key is left to the caller.
template <class Held>
KeyboardDrive keyboardDrive(const KeyBindings& b, Held held) {
    auto any = [&](DriveKey a) {
        for (int c : b.keys(a))
            if (held(c)) return true;
        return false;
    };
    KeyboardDrive k;
    k.left = any(DriveKey::SteerLeft);
    k.right = any(DriveKey::SteerRight);
    k.up = any(DriveKey::Gas);
    k.down = any(DriveKey::Brake);
    k.brake = any(DriveKey::Handbrake);
    k.nitro = any(DriveKey::Nitro);
    return k;
}

struct PadDrive {
    float stickX = 0;                  // -1..1, raw
    float throttle = 0, brake = 0;     // triggers 0..1
    bool left = false, right = false;  // d-pad
    bool nitro = false, handbrake = false, back = false;
};

inline constexpr float kStickDeadZone = 0.15f;

InputState mergeDrive(const KeyboardDrive& keys, const PadDrive& pad, const TouchDrive& touch);

}  // namespace qr
