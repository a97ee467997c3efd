#pragma once
// The mouse's horizontal position standing in for a device's tilt. It steers from where the mouse
// was when tilt steering began (chosen, or a race started with it), not from the window's middle:
// choosing tilt with a click on a control near the edge does not start the bike at full lock.
namespace qr {

struct MouseTiltTuning {
    float fullLockShare = 0.4f;     // of the window's width away from the centre: full lock
    float nearestEdgeShare = 0.1f;  // full lock is never nearer than this to the centre
};

class MouseTilt {
public:
    explicit MouseTilt(MouseTiltTuning tuning = {}) : tuning_(tuning) {}
    // From now on the mouse at x steers straight ahead.
    void recentre(float x) {
        centre_ = x;
        centred_ = true;
    }
    // -1 full left .. 1 full right for the mouse at x in a window `width` wide. Full lock lies
    // `fullLockShare` of the width from the centre, or at the window's edge where that is nearer.
    float steer(float x, float width) const;

private:
    MouseTiltTuning tuning_;
    float centre_ = 0;
    bool centred_ = false;
};

}  // namespace qr
