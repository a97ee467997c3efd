// The mouse as the tilt sensor's stand-in: straight on where it was when tilt began.
#include <gtest/gtest.h>

#include "platform/ui/mouse_tilt.h"

namespace qr {

// Feeds MouseTilt a window width and mouse positions and checks the steer that comes back, from -1
// at full left to 1 at full right. recentre() sets the position that means straight on; a tilt
// that was never recentred uses the window's middle.
TEST(MouseTilt, SteersFromWhereTheMouseWasWhenTiltBegan) {
    constexpr float kWidth = 1000;
    struct Case {
        const char* what;
        bool recentred;
        float centre, x, want;
    };
    const Case cases[] = {
        {"never recentred: the window's middle", false, 0, 500, 0},
        {"never recentred, 40 % of the width right", false, 0, 900, 1},
        {"recentred near the left edge, there", true, 90, 90, 0},
        {"recentred near the left edge, full lock 40 % of the width on", true, 90, 490, 1},
        {"recentred near the left edge, halfway to the edge", true, 90, 40, -0.5f},
        {"recentred near the left edge, at the edge", true, 90, 0, -0.9f},
        {"recentred in the middle, a fifth of the width left", true, 500, 300, -0.5f},
        {"past full lock", true, 500, 1000, 1},
        {"recentred outside the window: held to its edge", true, -50, 0, 0},
    };
    for (const Case& c : cases) {
        MouseTilt tilt;
        if (c.recentred) tilt.recentre(c.centre);
        // To the right of a centre at 90, full lock takes 400 units, but to the left 50 units
        // already give -0.5 and 90 give -0.9.
        EXPECT_NEAR(tilt.steer(c.x, kWidth), c.want, 1e-4f) << c.what;
    }
    MouseTilt tilt;
    EXPECT_EQ(tilt.steer(100, 0), 0.0f);  // no window yet
}

}  // namespace qr
