/*
 * Turns the mouse's distance from the recorded centre, or the window's middle before one is
 * recorded, into a steering value.
 */
#include "platform/ui/mouse_tilt.h"

#include <algorithm>

namespace qr {

float MouseTilt::steer(float x, float width) const {
    if (width <= 0) return 0;
    const float centre = centred_ ? std::clamp(centre_, 0.0f, width) : width * 0.5f;
    const float room = x < centre ? centre : width - centre;
    // Each side has its own span: with the default tuning, a centre at 300 in a window 1000 wide
    // gives 300 to the left and 400 to the right.
    const float span = std::clamp(room, tuning_.nearestEdgeShare * width, tuning_.fullLockShare * width);
    return std::clamp((x - centre) / span, -1.0f, 1.0f);
}

}  // namespace qr
