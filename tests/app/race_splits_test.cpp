// The headless report's time gaps: how far behind the player (negative: ahead) each racer passed
// the furthest waypoint both had passed, agreeing with the finishing order.
#include <gtest/gtest.h>

#include "app/game_session.h"
#include "app/headless_race.h"
#include "state/keys.h"

namespace qr {

TEST(RaceSplits, GapsAgreeWithTheFinishingTimes) {
    for (int level : {1, 3}) {
        auto session = GameSession::withFreshStore();
        session->engine().log().setEchoErrors(false);
        session->engine().log().setEchoDebug(false);
        session->store().setInt(saved::kInstructionsSeen, 1);
        RaceRunSettings settings;
        settings.level = level;
        settings.autoplay = true;
        const RaceRunResult run = runRace(session->engine(), settings);
        ASSERT_TRUE(run.ended) << level;
        const auto& stats = run.report["racer_stats"];
        const double playerTime = run.report["keys"]["playertime"];
        ASSERT_GT(playerTime, 0.0) << level;
        EXPECT_EQ(stats[0]["gap_seconds"], 0.0) << level;
        for (size_t i = 1; i < stats.size(); ++i) {
            ASSERT_FALSE(stats[i]["gap_seconds"].is_null()) << level << " " << stats[i]["tag"];
            const double gap = stats[i]["gap_seconds"], time = stats[i]["time"];
            // Finished before the player: ahead at the line; not finished yet: behind.
            if (time > 0 && time < playerTime - 1.0) {
                EXPECT_LT(gap, 0.0) << level << " " << stats[i]["tag"];
            }
            if (time == 0) {
                EXPECT_GT(gap, 0.0) << level << " " << stats[i]["tag"];
            }
        }
    }
}

}  // namespace qr
