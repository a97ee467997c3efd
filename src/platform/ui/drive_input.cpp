/*
 * Merges the three input sources into one state: steering takes the value of largest size, pedals
 * the highest, and buttons are or-ed.
 */
#include "platform/ui/drive_input.h"

#include <algorithm>
#include <cmath>

namespace qr {

namespace {
float deadZone(float v) {
    float a = std::abs(v);
    if (a < kStickDeadZone) return 0;
    // Rescaled so steering grows from 0 at the zone's edge instead of jumping: 0.575 gives 0.425 /
    // 0.85 = 0.5.
    return std::copysign((a - kStickDeadZone) / (1 - kStickDeadZone), v);
}
float strongest(std::initializer_list<float> values) {
    float best = 0;
    // On a tie the earlier source wins, so keys beat the pad and the pad beats touch.
    for (float v : values)
        if (std::abs(v) > std::abs(best)) best = v;
    return std::clamp(best, -1.0f, 1.0f);
}
}  // namespace

InputState mergeDrive(const KeyboardDrive& k, const PadDrive& p, const TouchDrive& t) {
    InputState in;
    float keySteer = (k.right ? 1.0f : 0.0f) - (k.left ? 1.0f : 0.0f);
    float padSteer = deadZone(std::clamp(p.stickX, -1.0f, 1.0f)) + (p.right ? 1.0f : 0.0f) - (p.left ? 1.0f : 0.0f);
    in.steer = strongest({keySteer, padSteer, t.steer});
    in.throttle = std::clamp(std::max({k.up ? 1.0f : 0.0f, p.throttle, t.throttle}), 0.0f, 1.0f);
    in.brake = std::clamp(std::max({k.down || k.brake ? 1.0f : 0.0f, p.brake, t.brake}), 0.0f, 1.0f);
    in.handbrake = k.brake || p.handbrake;
    in.nitro = k.nitro || p.nitro || t.nitro;
    in.backHeld = k.back || p.back;
    return in;
}

}  // namespace qr
