// A player who weaves from kerb to kerb and brushes the walls and fences, the way people steer by
// eye, keeps the bike on its wheels on the real tracks.
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "race/autopilot.h"
#include "race_fixture.h"
#include "state/bike_table.h"
#include "state/keys.h"

#include <cmath>

namespace qr {

struct WallContact : RaceFixture {
    // The bike's rollovers over `seconds` of weaving, reaching `reach` metres off the middle of
    // the 16 m road (kerbs to 9 m, then the barrier).
    int rolloversWeaving(int level, int bike, float reach, double seconds, const VehicleStats* stats = nullptr) {
        store.setInt(saved::kInstructionsSeen, 1);
        store.setInt(saved::kPlayerQuad, bike);
        startRace(level);
        SceneObject* player = activePlayer();
        VehicleController* controller = player->find<VehicleController>();
        if (stats) controller->stats = *stats;
        EXPECT_TRUE(setAutopilot(*engine.scene(), true));
        ComputerDriver* driver = player->find<ComputerDriver>();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            driver->lineOffset = reach * static_cast<float>(std::sin(2.0 * M_PI * f / 60.0 / 9.0));
            engine.frame(kFrame);
            if (engine.scene()->name() != "Race") break;
        }
        return engine.scene()->name() == "Race" ? controller->rollovers() : -1;
    }
};

TEST_F(WallContact, KerbsAndGlancingWallHitsDoNotRollTheBikeOver) {
    struct Case {
        int level, bike;
        float reach;
    };
    // City walls and country fences, each way round, on the slowest and the fastest bike.
    for (Case c : {Case{1, 0, 8.9f}, {1, 4, 8.9f}, {2, 4, 8.9f}, {8, 0, 8.5f}, {10, 4, 8.5f}}) {
        EXPECT_EQ(rolloversWeaving(c.level, c.bike, c.reach, 40), 0) << "level " << c.level << ", bike " << c.bike;
    }
}

// Without the rider's pull back upright the same weave rolls the bike: the laps above do touch.
TEST_F(WallContact, TheSameWeaveRollsABikeWithoutTheUprightAssist) {
    VehicleStats loose = playerBike(4);
    loose.uprightStiffness = 0;
    loose.uprightDamping = 0;
    EXPECT_GT(rolloversWeaving(1, 4, 8.9f, 40, &loose), 0);
}

}  // namespace qr
