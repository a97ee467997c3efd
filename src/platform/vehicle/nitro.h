#pragma once
// A bike's nitro reserve: it burns while boost is engaged and refills only while the button is
// let go, so that one press is one burst. Boost is engaged while the button is held, the
// throttle is at least 0.8 and more than 5 units are left.
namespace qr {

struct NitroTank {
    static constexpr float kMinThrottle = 0.8f;
    static constexpr float kMinReserve = 5.0f;

    float capacity = 100, burnRate = 25, refillRate = 6;
    float reserve = 100;
    bool boosting = false;

    // One physics step; true when a boost starts in it (not boosting before, boosting now).
    bool step(bool button, float throttle, float dt) {
        bool engage = capacity > 0 && button && throttle >= kMinThrottle && reserve > kMinReserve;
        if (engage) {
            reserve -= burnRate * dt;
            if (reserve < 0) reserve = 0;
        } else if (!button) {
            reserve += refillRate * dt;
            if (reserve > capacity) reserve = capacity;
        }
        bool started = engage && !boosting;
        boosting = engage;
        return started;
    }
};

}  // namespace qr
