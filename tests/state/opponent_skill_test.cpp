// The opponents' skill: a band that rises over levels 1 to 30 and stays, four opponents spread
// over it with styles of their own, each pushing harder when far behind the player.
#include <gtest/gtest.h>

#include <set>

#include "state/opponent_skill.h"

namespace qr {

namespace {
// One figure for how fast a driver goes: its straights and its bends.
float pace(const DriverSkill& s) { return s.speedShare + s.cornerGrip / 12.0f; }
}  // namespace

TEST(DriverSkill, TheBandRisesOverTheFirstThirtyLevelsAndThenStays) {
    for (int slot = 0; slot < kOpponentSlots; ++slot) {
        for (int level = 2; level <= 30; ++level)
            EXPECT_GT(pace(opponentSkill(level, slot)), pace(opponentSkill(level - 1, slot))) << level << " " << slot;
        for (int level : {31, 40, 50, 99})
            EXPECT_FLOAT_EQ(pace(opponentSkill(level, slot)), pace(opponentSkill(30, slot))) << level;
        EXPECT_FLOAT_EQ(pace(opponentSkill(0, slot)), pace(opponentSkill(1, slot)));
    }
    // The hardest opponents drive no better than the autopilot that stands in for a good player.
    EXPECT_LE(opponentSkill(30, 0).speedShare, autopilotSkill().speedShare);
}

TEST(DriverSkill, FourOpponentsOfALevelDriveApart) {
    for (int level : {1, 15, 30}) {
        std::set<float> paces, lanes;
        float fastest = 0, slowest = 100;
        for (int slot = 0; slot < kOpponentSlots; ++slot) {
            const DriverSkill s = opponentSkill(level, slot);
            paces.insert(pace(s));
            lanes.insert(s.lane);
            fastest = std::max(fastest, pace(s));
            slowest = std::min(slowest, pace(s));
            EXPECT_GT(s.catchUpMax, 0.0f);
            EXPECT_GT(s.catchUpPerMetre, 0.0f);
        }
        EXPECT_EQ(paces.size(), 4u) << level;  // no two alike
        EXPECT_EQ(lanes.size(), 4u) << level;  // nor in one file
        EXPECT_GT(fastest - slowest, 0.05f) << level;
        // The next level's band overlaps: its slowest opponent is not faster than this one's fastest.
        float nextSlowest = 100;
        for (int slot = 0; slot < kOpponentSlots; ++slot)
            nextSlowest = std::min(nextSlowest, pace(opponentSkill(level + 1, slot)));
        EXPECT_LT(nextSlowest, fastest) << level;
    }
    EXPECT_FLOAT_EQ(autopilotSkill().lane, 0.0f);
    EXPECT_FLOAT_EQ(autopilotSkill().catchUpMax, 0.0f);
}

}  // namespace qr
