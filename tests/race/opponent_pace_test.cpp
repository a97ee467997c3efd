// Opponents far behind the player push harder; opponents ahead of it drive their own race. The
// difficulty rises: the slowest bike wins the first level and is left far behind on level 30.
#include "race/opponent_pace.h"
#include "app/headless_race.h"
#include "platform/vehicle/computer_driver.h"
#include "race/autopilot.h"
#include "race/waypoint_tracker.h"
#include "race_fixture.h"
#include "state/keys.h"

namespace qr {

// Runs the real race scene and reads the paceBoost that OpponentPace leaves on the listed
// opponents' drivers, then plays two whole races to compare the difficulty of levels 1 and 30. A
// positive gapMetres means the opponent is behind the player, a negative one ahead. Saved keys are
// set before startRace, so that they are in place when the scene loads.
TEST_F(RaceFixture, OpponentsFarBehindThePlayerPushHarder) {
    store.setInt(saved::kInstructionsSeen, 1);
    store.setInt(saved::kPlayerQuad, 4);
    startRace(1);
    ASSERT_TRUE(setAutopilot(*engine.scene(), true));
    OpponentPace* pace = engine.scene()->first<OpponentPace>();
    ASSERT_NE(pace, nullptr);
    run(45);
    int pushing = 0;
    for (WaypointTracker* racer : pace->opponents) {
        const ComputerDriver& driver = *racer->object().find<ComputerDriver>();
        const float behind = pace->gapMetres(*racer);
        // The extra 10 m keeps a driver right at the threshold from being judged; below it only
        // the upper limit is checked.
        if (behind > driver.skill.catchUpFrom + 10) {
            EXPECT_GT(driver.paceBoost, 0.0f) << racer->object().name();
            ++pushing;
        }
        EXPECT_LE(driver.paceBoost, driver.skill.catchUpMax);
    }
    // Without this the test would pass even if no opponent had ever fallen far enough behind to be
    // checked.
    EXPECT_GT(pushing, 0) << "the fastest bike on level 1 leaves the field well behind";
}

TEST_F(RaceFixture, OpponentsAheadOfThePlayerGetNoHelp) {
    store.setInt(saved::kInstructionsSeen, 1);
    startRace(1);  // the player never moves
    OpponentPace* pace = engine.scene()->first<OpponentPace>();
    run(20);
    for (WaypointTracker* racer : pace->opponents) {
        // Proves the opponents really are more than 50 m ahead, so the zero boost below is not
        // read from a field still level with the player.
        EXPECT_LT(pace->gapMetres(*racer), -50.0f) << racer->object().name();
        EXPECT_EQ(racer->object().find<ComputerDriver>()->paceBoost, 0.0f) << racer->object().name();
    }
}

// The list can be changed while the race runs (it is a field): only the bikes now listed are paced.
TEST_F(RaceFixture, AChangedListOfOpponentsIsPacedAsItNowStands) {
    store.setInt(saved::kInstructionsSeen, 1);
    startRace(1);
    ASSERT_TRUE(setAutopilot(*engine.scene(), true));
    OpponentPace* pace = engine.scene()->first<OpponentPace>();
    ASSERT_NE(pace, nullptr);
    run(5);
    const std::vector<WaypointTracker*> all = pace->opponents;
    ASSERT_EQ(all.size(), 4u);
    // The length stays 4 while the entries change, so noticing the change by size alone would fail
    // here; the copy in all still reaches the dropped bikes.
    pace->opponents = {all[1], all[1], all[1], all[1]};
    // A marker that pacing replaces with 0 or more, so a driver still at -1 after the run was left
    // alone.
    for (WaypointTracker* racer : all) racer->object().find<ComputerDriver>()->paceBoost = -1;
    run(0.5);
    for (size_t k = 0; k < all.size(); ++k) {
        const float boost = all[k]->object().find<ComputerDriver>()->paceBoost;
        if (k == 1) EXPECT_GE(boost, 0.0f);
        else
            EXPECT_EQ(boost, -1.0f) << all[k]->object().name() << " is no longer listed";
    }
}

TEST_F(RaceFixture, TheFirstLevelIsWonOnTheSlowestBikeAndLevelThirtyIsNot) {
    for (auto [level, won] : {std::pair{1, true}, {30, false}}) {
        store.setInt(saved::kInstructionsSeen, 1);
        RaceRunSettings settings;
        settings.level = level;
        settings.vehicle = 0;
        settings.autoplay = true;
        const RaceRunResult r = runRace(engine, settings);
        ASSERT_TRUE(r.ended) << level;
        EXPECT_EQ(r.report["outcome"] == "win", won) << level;
        if (!won) {
            // Negative gap_seconds means ahead of the player. Starting from 0 makes the check
            // below fail if no racer is reported in place 1.
            double winnerAhead = 0;
            for (const auto& s : r.report["racer_stats"])
                if (s["place"] == 1) winnerAhead = s["gap_seconds"];
            EXPECT_LT(winnerAhead, -8.0) << "level 30 needs a better bike by far";
        }
    }
}

}  // namespace qr
