// The four drive-control layouts under fingers and the mouse.
#include <gtest/gtest.h>

#include "platform/ui/touch_controls.h"

namespace qr {
namespace {

constexpr float kW = 1280, kH = 720, kScale = 1;

// Holds one set of controls and the geometry of the layout chosen last. GoogleTest builds a new
// fixture for each test, so no finger stays down from one test to the next.
struct TouchLayouts : ::testing::Test {
    TouchControls t;
    TouchGeometry g;
    // Sets the layout and its geometry together: presses and moves are handed `g`, so a `g` left
    // from another layout would put the fingers in the wrong places.
    void use(int layout) {
        t.setLayout(layout);
        g = touchGeometry(layout, kW, kH, kScale);
    }
    // The finger stays down until `release(id)`. A failed ASSERT here leaves only this helper, and
    // the test itself runs on.
    void hold(int id, const ScreenRect& r) { ASSERT_TRUE(t.press(g, id, r.centreX(), r.centreY())); }
};

TEST_F(TouchLayouts, EveryLayoutHasGasBrakeAndNitro) {
    for (int layout = 0; layout < 4; ++layout) {
        use(layout);
        hold(1, g.gas);
        hold(2, g.nitro);
        TouchDrive d = t.drive(0);
        EXPECT_EQ(d.throttle, 1) << layout;
        EXPECT_TRUE(d.nitro) << layout;
        // Gas and nitro are let go first, so the brake is then read on its own.
        t.release(1);
        t.release(2);
        hold(3, g.brake);
        d = t.drive(0);
        EXPECT_EQ(d.throttle, 0) << layout;
        EXPECT_EQ(d.brake, 1) << layout;
        t.release(3);
    }
}

TEST_F(TouchLayouts, ButtonsSteerWhileAnotherFingerHoldsTheGas) {
    use(0);
    hold(1, g.gas);
    hold(2, g.left);
    EXPECT_EQ(t.drive(0).steer, -1);
    EXPECT_EQ(t.drive(0).throttle, 1);
    t.release(2);
    hold(2, g.right);
    EXPECT_EQ(t.drive(0).steer, 1);
    t.release(2);
    EXPECT_EQ(t.drive(0).steer, 0);
}

// A finger slid across, as a thumb rocks between the steer buttons or from gas to brake: the
// button under it is the one held, and off every button the last stays held.
TEST_F(TouchLayouts, AFingerSlidOntoAnotherButtonPressesThatOne) {
    use(0);
    struct Slide {
        ScreenRect TouchGeometry::*from, TouchGeometry::*to;
        float steer, throttle, brake;
    };
    const Slide slides[] = {{&TouchGeometry::left, &TouchGeometry::right, 1, 0, 0},
                            {&TouchGeometry::right, &TouchGeometry::left, -1, 0, 0},
                            {&TouchGeometry::gas, &TouchGeometry::brake, 0, 0, 1},
                            {&TouchGeometry::brake, &TouchGeometry::gas, 0, 1, 0}};
    for (const Slide& s : slides) {
        hold(1, g.*s.from);
        const ScreenRect& to = g.*s.to;
        t.move(g, 1, to.centreX(), to.centreY());
        TouchDrive d = t.drive(0);
        EXPECT_EQ(d.steer, s.steer);
        EXPECT_EQ(d.throttle, s.throttle);
        EXPECT_EQ(d.brake, s.brake);
        t.move(g, 1, kW / 2, 10);  // off every control
        EXPECT_EQ(t.drive(0).steer, s.steer);
        t.release(1);
        EXPECT_EQ(t.drive(0).steer, 0);
    }
}

TEST_F(TouchLayouts, TiltSteersOnlyInTheTiltLayout) {
    use(1);
    EXPECT_FLOAT_EQ(t.drive(0.4f).steer, 0.4f);
    // A tilt of 3 is cut to full steer, while 0.4 above passes through unchanged.
    EXPECT_FLOAT_EQ(t.drive(3.0f).steer, 1.0f);
    use(0);
    EXPECT_FLOAT_EQ(t.drive(0.4f).steer, 0.0f);
}

TEST_F(TouchLayouts, TheWheelTurnsWithTheFingerAndCentresOnRelease) {
    use(2);
    float r = g.wheelRadius;
    // Grab the top of the rim and move a quarter turn to the right.
    ASSERT_TRUE(t.press(g, 1, g.wheelX, g.wheelY - r));
    EXPECT_NEAR(t.drive(0).steer, 0, 1e-4);
    // 0.7071 is the sine and cosine of 45 degrees, so the finger stays on the rim; y grows
    // downwards, so minus is up.
    t.move(g, 1, g.wheelX + r * 0.7071f, g.wheelY - r * 0.7071f);
    EXPECT_NEAR(t.wheelAngleDeg(), 45, 0.5);
    t.move(g, 1, g.wheelX + r, g.wheelY);
    EXPECT_NEAR(t.drive(0).steer, 1, 1e-3);
    // Further round the bottom: the wheel stops at its lock instead of jumping to the far side.
    t.move(g, 1, g.wheelX, g.wheelY + r);
    // The left of the rim is 270 degrees on from the top, which a bare angle would read as 90
    // degrees to the left.
    t.move(g, 1, g.wheelX - r, g.wheelY);
    EXPECT_FLOAT_EQ(t.wheelAngleDeg(), TouchControls::kWheelLockDeg);
    t.release(1);
    EXPECT_EQ(t.drive(0).steer, 0);
}

TEST_F(TouchLayouts, TheJoystickSteersByHowFarItIsPushedAndStopsAtItsRim) {
    use(3);
    ASSERT_TRUE(t.press(g, 1, g.wheelX, g.wheelY));
    t.move(g, 1, g.wheelX - g.wheelRadius * 0.5f, g.wheelY);
    EXPECT_NEAR(t.drive(0).steer, -0.5f, 1e-4);
    // Four radii out still steers 1, not 4; half a radius above gave half.
    t.move(g, 1, g.wheelX + g.wheelRadius * 4, g.wheelY);
    EXPECT_NEAR(t.drive(0).steer, 1.0f, 1e-4);
    t.release(1);
    EXPECT_EQ(t.drive(0).steer, 0);
}

TEST_F(TouchLayouts, PressesOutsideTheControlsAreNotTaken) {
    use(0);
    EXPECT_FALSE(t.press(g, 1, kW / 2, kH / 2));
    use(1);  // the tilt layout has no steering control on screen
    EXPECT_FALSE(t.press(g, 1, 110, kH - 110));
}

TEST_F(TouchLayouts, ChangingTheLayoutLetsGoOfEverything) {
    use(0);
    hold(1, g.gas);
    // Finger 1 is never released, so the zero throttle comes from the change of layout alone.
    use(2);
    EXPECT_EQ(t.drive(0).throttle, 0);
}

}  // namespace
}  // namespace qr
