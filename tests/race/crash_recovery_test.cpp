// A player who steers hard into the city walls at speed and keeps the gas down: however the bike
// comes to rest, it ends back on its wheels, never left leaning on a wall where no control moves it.
#include "platform/vehicle/vehicle_controller.h"
#include "race_fixture.h"

namespace qr {

TEST_F(RaceFixture, BikeSteeredIntoTheWallEndsOnItsWheels) {
    struct Swerve {
        double at, seconds;
        float steer;
    };
    // Swerves that left the bike on its side against the wall before it was righted at 60°.
    for (Swerve w : {Swerve{5, 0.6, -1}, {5, 2, 1}, {7, 1, -1}, {9, 2, 1}, {11, 0.6, 1}}) {
        startRace(1);
        engine.input().throttle = 1;
        // Timed from the start signal, when the bike is let go.
        constexpr double kGo = RaceController::kPanelsAt + RaceController::kCountdownSeconds;
        for (int f = 0; f < 60 * (25 + static_cast<int>(kGo)); ++f) {
            double t = f / 60.0 - kGo;
            engine.input().steer = (t > w.at && t < w.at + w.seconds) ? w.steer : 0.0f;
            engine.frame(kFrame);
        }
        SceneObject* bike = activePlayer();
        ASSERT_NE(bike, nullptr);
        EXPECT_GT(bike->up().y, 0.9f) << "swerve at " << w.at << " s for " << w.seconds << " s, steer " << w.steer;
    }
}

}  // namespace qr
