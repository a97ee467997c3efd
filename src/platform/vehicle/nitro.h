#pragma once
// A bike's nitro reserve: it burns while boost is engaged and refills only while the button is
// let go; one press of the button is one burst, however the throttle moves while it is held. Boost is engaged while the
// button is held, the throttle is at least 0.8 and more than 5 units are left.
namespace qr {

struct NitroTank {
    static constexpr float kMinThrottle = 0.8f;
    static constexpr float kMinReserve = 5.0f;

    float capacity = 100, burnRate = 25, refillRate = 6;
    float reserve = 100;
    bool boosting = false;
    bool pressCounted = false;  // the button's current press has engaged nitro already

    // One physics step; true when a press of the button first engages nitro in it. Boosting that
    // resumes during the same press (the throttle dipped below 0.8 and came back) is no new burst.
    bool step(bool button, float throttle, float dt) {
        bool engage = capacity > 0 && button && throttle >= kMinThrottle && reserve > kMinReserve;
        if (engage) {
            reserve -= burnRate * dt;
            if (reserve < 0) reserve = 0;
        } else if (!button) {
            reserve += refillRate * dt;
            if (reserve > capacity) reserve = capacity;
        }
        const bool burst = engage && !pressCounted;
        if (engage) pressCounted = true;
        if (!button) pressCounted = false;
        boosting = engage;
        return burst;
    }
};

}  // namespace qr
