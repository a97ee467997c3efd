/*
 * Lays out the on-screen driving controls and turns the fingers on them into steer, throttle,
 * brake and nitro. touchGeometry gives the places for one layout, and press and move test pointers
 * against them, so the geometry must be made for the same layout number as setLayout was given.
 * Each pointer has at most one hold in holds_. The wheel angle and stick position are kept beside
 * the holds, and drive reads both to build its result.
 */
#include "platform/ui/touch_controls.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/math.h"

namespace qr {

namespace {
ScreenRect box(float cx, float cy, float w, float h) { return {cx - w / 2, cy - h / 2, w, h}; }

// Degrees clockwise from straight up: 0 above the centre, 90 to its right, -90 to its left. Screen
// y grows downwards, which is why the y difference is taken the other way round.
float angleDeg(const TouchGeometry& g, float x, float y) { return std::atan2(x - g.wheelX, g.wheelY - y) / kDegToRad; }

bool isButton(DriveControl c) { return c != DriveControl::Wheel && c != DriveControl::Stick; }

// Brings a difference of two angles to the shorter way round: from 170 to -170 is -340, which
// becomes 20.
float wrapDeg(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}
}  // namespace

TouchGeometry touchGeometry(int layout, float width, float height, float s, float minSide) {
    TouchGeometry g;
    // Offsets from the bottom corners in reference units.
    g.gas = box(width - 110 * s, height - 140 * s, 150 * s, 210 * s);
    g.brake = box(width - 270 * s, height - 110 * s, 140 * s, 150 * s);
    g.nitro = box(width - 110 * s, height - 330 * s, 130 * s, 130 * s);
    if (layout == 0) {
        g.left = box(110 * s, height - 110 * s, 160 * s, 160 * s);
        g.right = box(290 * s, height - 110 * s, 160 * s, 160 * s);
    }
    if (layout == 2 || layout == 3) {
        g.wheelRadius = (layout == 2 ? 130 : 110) * s;
        g.wheelX = 40 * s + g.wheelRadius;
        g.wheelY = height - 40 * s - g.wheelRadius;
    }
    // Rectangles the layout did not place have no width and must stay that way, or growing them
    // would create controls that are not there.
    for (ScreenRect* r : {&g.gas, &g.brake, &g.nitro, &g.left, &g.right})
        if (r->w > 0) *r = r->grownTo(minSide);
    // Half of minSide, since the radius is half the circle's width. Zero still means that the
    // layout has no circle.
    g.wheelRadius = g.wheelRadius > 0 ? std::max(g.wheelRadius, minSide * 0.5f) : 0;
    return g;
}

void TouchControls::setLayout(int layout) {
    if (layout == layout_) return;
    layout_ = layout;
    // A hold taken under the old layout could name a control the new one lacks, and a turned wheel
    // would keep its angle.
    releaseAll();
}

// Where grown rectangles overlap, the first one tested here wins.
std::optional<DriveControl> TouchControls::buttonAt(const TouchGeometry& g, float x, float y) const {
    if (g.gas.contains(x, y)) return DriveControl::Gas;
    if (g.brake.contains(x, y)) return DriveControl::Brake;
    if (g.nitro.contains(x, y)) return DriveControl::Nitro;
    if (layout_ == 0 && g.left.contains(x, y)) return DriveControl::Left;
    if (layout_ == 0 && g.right.contains(x, y)) return DriveControl::Right;
    return std::nullopt;
}

bool TouchControls::press(const TouchGeometry& g, int pointer, float x, float y) {
    Hold h{DriveControl::Gas};
    float dx = x - g.wheelX, dy = y - g.wheelY;
    // 1.44 is 1.2 squared: a finger may land up to a fifth of the radius outside the rim, 156
    // units out for a radius of 130.
    bool inCircle = g.wheelRadius > 0 && dx * dx + dy * dy <= g.wheelRadius * g.wheelRadius * 1.44f;
    if (auto button = buttonAt(g, x, y)) h.control = *button;
    else if (layout_ == 2 && inCircle) {
        h.control = DriveControl::Wheel;
        h.grabAngleDeg = angleDeg(g, x, y);
        // Turning starts from the wheel's present angle, so it does not jump to where the finger
        // landed.
        h.startAngleDeg = wheelAngle_;
    } else if (layout_ == 3 && inCircle)
        h.control = DriveControl::Stick;
    else
        return false;
    holds_[pointer] = h;
    // Puts the stick at the finger on the first touch, without waiting for it to move.
    move(g, pointer, x, y);
    return true;
}

void TouchControls::move(const TouchGeometry& g, int pointer, float x, float y) {
    auto it = holds_.find(pointer);
    if (it == holds_.end()) return;
    Hold& h = it->second;
    // A finger that slides from one button onto another now presses the one under it; off every
    // button it keeps the last.
    if (auto button = buttonAt(g, x, y); button && isButton(h.control)) h.control = *button;
    if (h.control == DriveControl::Wheel) {
        // Follow the finger round the rim; the wrap keeps a turn past the bottom continuous.
        float a = angleDeg(g, x, y);
        float turned = wrapDeg(a - h.grabAngleDeg);
        wheelAngle_ = std::clamp(h.startAngleDeg + turned, -kWheelLockDeg, kWheelLockDeg);
        // Each move is measured from the last one, not from the first grab. A finger that has gone
        // on past the lock therefore turns the wheel back as soon as it reverses, with no slack to
        // undo first.
        h.startAngleDeg = wheelAngle_;
        h.grabAngleDeg = a;
    } else if (h.control == DriveControl::Stick && g.wheelRadius > 0) {
        float sx = (x - g.wheelX) / g.wheelRadius, sy = (y - g.wheelY) / g.wheelRadius;
        float len = std::sqrt(sx * sx + sy * sy);
        // Beyond the rim the direction is kept and the length cut to 1: (1.2, 1.6) has length 2
        // and becomes (0.6, 0.8).
        if (len > 1) sx /= len, sy /= len;
        stickX_ = sx, stickY_ = sy;
    }
}

void TouchControls::release(int pointer) {
    auto it = holds_.find(pointer);
    if (it == holds_.end()) return;
    // Wheel and stick go back to the middle here because their positions outlive the hold; a
    // button needs no reset, as held looks only at holds_.
    if (it->second.control == DriveControl::Wheel) wheelAngle_ = 0;
    if (it->second.control == DriveControl::Stick) stickX_ = stickY_ = 0;
    holds_.erase(it);
}

void TouchControls::releaseAll() {
    holds_.clear();
    wheelAngle_ = stickX_ = stickY_ = 0;
}

bool TouchControls::held(DriveControl c) const {
    // With two fingers on one button, lifting one leaves it pressed.
    return std::any_of(holds_.begin(), holds_.end(), [c](const auto& kv) { return kv.second.control == c; });
}

TouchDrive TouchControls::drive(float tiltSteer) const {
    TouchDrive d;
    d.throttle = held(DriveControl::Gas) ? 1.0f : 0.0f;
    d.brake = held(DriveControl::Brake) ? 1.0f : 0.0f;
    d.nitro = held(DriveControl::Nitro);
    switch (layout_) {
    // Left and right held together cancel out to 0.
    case 0: d.steer = (held(DriveControl::Right) ? 1.0f : 0.0f) - (held(DriveControl::Left) ? 1.0f : 0.0f); break;
    case 1: d.steer = std::clamp(tiltSteer, -1.0f, 1.0f); break;
    case 2: d.steer = std::clamp(wheelAngle_ / kFullSteerDeg, -1.0f, 1.0f); break;
    case 3: d.steer = stickX_; break;
    default: break;
    }
    return d;
}

}  // namespace qr
