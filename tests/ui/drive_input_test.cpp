// Keyboard, controller and touch together drive one input state.
#include <gtest/gtest.h>

#include "platform/ui/drive_input.h"

namespace qr {
namespace {

// Runs a table of keyboard, controller and touch states through mergeDrive() and compares the
// merged InputState with the row's expected values. Each row is one Case, and a source left as {}
// is idle, so a row shows what the remaining sources do alone or against each other.
struct Case {
    const char* what;
    KeyboardDrive keys;
    PadDrive pad;
    TouchDrive touch;
    float steer, throttle, brake;
    bool nitro, back;
};

TEST(DriveInput, SourcesCombine) {
    KeyboardDrive left;
    left.left = true;
    KeyboardDrive upShift;
    upShift.up = upShift.nitro = true;
    KeyboardDrive space;
    space.brake = true;
    KeyboardDrive escape;
    escape.back = true;
    PadDrive stickRight;
    stickRight.stickX = 1;
    stickRight.throttle = 0.5f;
    PadDrive drift;
    drift.stickX = 0.1f;  // inside the dead zone
    PadDrive backButton;
    backButton.back = true;
    // Half steer to the right and full throttle, as the row with touch alone expects.
    TouchDrive touchHalf{0.5f, 1, 0, false};
    // In the row with two steering sources, -1 from the key beats 0.5 from touch by size, not by
    // sum, while the throttle of 1 from touch still comes through.
    const Case cases[] = {
        {"nothing", {}, {}, {}, 0, 0, 0, false, false},
        {"arrow left", left, {}, {}, -1, 0, 0, false, false},
        {"up and shift", upShift, {}, {}, 0, 1, 0, true, false},
        {"space brakes", space, {}, {}, 0, 0, 1, false, false},
        {"escape is back", escape, {}, {}, 0, 0, 0, false, true},
        {"controller", {}, stickRight, {}, 1, 0.5f, 0, false, false},
        {"stick dead zone", {}, drift, {}, 0, 0, 0, false, false},
        {"controller back", {}, backButton, {}, 0, 0, 0, false, true},
        {"strongest steer wins", left, {}, touchHalf, -1, 1, 0, false, false},
        {"touch alone", {}, {}, touchHalf, 0.5f, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        InputState in = mergeDrive(c.keys, c.pad, c.touch);
        // The EXPECT checks let later rows run after a failure, and the row's text says which one
        // failed.
        EXPECT_FLOAT_EQ(in.steer, c.steer) << c.what;
        EXPECT_FLOAT_EQ(in.throttle, c.throttle) << c.what;
        EXPECT_FLOAT_EQ(in.brake, c.brake) << c.what;
        EXPECT_EQ(in.nitro, c.nitro) << c.what;
        EXPECT_EQ(in.backHeld, c.back) << c.what;
    }
}

}  // namespace
}  // namespace qr
