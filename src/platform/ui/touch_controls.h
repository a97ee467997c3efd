#pragma once
// The on-screen drive controls of the four control layouts: every layout has gas, brake and
// nitro on the right; on the left, 0 has steer-left and steer-right buttons, 1 steers by tilt
// (no control), 2 a steering wheel that turns under the finger, 3 a virtual joystick.
// Each finger holds the control it pressed, so steering and throttle work at once.
#include <map>
#include <optional>

#include "platform/ui/ui_layout.h"

namespace qr {

enum class DriveControl { Gas, Brake, Nitro, Left, Right, Wheel, Stick };

struct TouchGeometry {
    ScreenRect gas, brake, nitro, left, right;
    float wheelX = 0, wheelY = 0, wheelRadius = 0;  // steering wheel and joystick base
};

// minSide: each control is grown about its centre to at least this size, as widgets are.
TouchGeometry touchGeometry(int layout, float width, float height, float scale, float minSide = 0);

struct TouchDrive {
    float steer = 0, throttle = 0, brake = 0;
    bool nitro = false;
};

class TouchControls {
public:
    static constexpr float kWheelLockDeg = 120.0f;  // the wheel turns this far each way
    static constexpr float kFullSteerDeg = 90.0f;   // and steers fully at this angle

    void setLayout(int layout);
    int layout() const { return layout_; }

    // true when the press landed on a drive control of the current layout.
    bool press(const TouchGeometry& g, int pointer, float x, float y);
    void move(const TouchGeometry& g, int pointer, float x, float y);
    void release(int pointer);
    void releaseAll();

    // tiltSteer: -1..1 from the device's tilt (or its stand-in) for layout 1.
    TouchDrive drive(float tiltSteer) const;

    bool held(DriveControl c) const;
    float wheelAngleDeg() const { return wheelAngle_; }
    float stickX() const { return stickX_; }  // -1..1 across the base
    float stickY() const { return stickY_; }

private:
    // The gas, brake, nitro or steer button under (x, y) in the current layout.
    std::optional<DriveControl> buttonAt(const TouchGeometry& g, float x, float y) const;
    struct Hold {
        DriveControl control;
        float grabAngleDeg = 0, startAngleDeg = 0;
    };
    int layout_ = 0;
    std::map<int, Hold> holds_;
    float wheelAngle_ = 0, stickX_ = 0, stickY_ = 0;
};

}  // namespace qr
