// A race against the level's best: the checkpoint banner's split, the best kept only when a run
// beats it, and the results' best and "NEW BEST".
#include <gtest/gtest.h>

#include "platform/ui/widgets.h"
#include "race/best_run.h"
#include "race_fixture.h"
#include "results/results_score.h"
#include "state/personal_best.h"

namespace qr {
namespace {

struct BestRunTest : RaceFixture {
    // A race of `level` whose lap the player drives `lapAfter` seconds after the start;
    // returns the banner's text at the first checkpoint.
    std::string raceLap(int level, double lapAfter) {
        startRace(level);
        run(lapAfter);
        SceneObject* player = activePlayer();
        EXPECT_NE(player, nullptr);
        if (!player) return {};
        CheckpointRecorder* first = nullptr;
        for (CheckpointRecorder* cp : engine.scene()->all<CheckpointRecorder>())
            if (cp->object().activeInScene() && !cp->previous) first = cp;
        EXPECT_NE(first, nullptr);
        if (!first) return {};
        driveThrough(first->object(), *player);
        banner = object("CheckpointBannerText").find<Label>();
        const std::string shown = banner->text;
        bannerColour = banner->textColour;
        driveLap(*player);
        run(3);  // the results load
        return shown;
    }
    Label* banner = nullptr;
    unsigned bannerColour = 0;
};

TEST_F(BestRunTest, KeptOnlyWhenBeatenWithTheSplitInTheBanner) {
    constexpr int kLevel = 1;  // Classic
    const std::string none = raceLap(kLevel, 40);
    EXPECT_EQ(none.find("  "), std::string::npos) << "no best yet, the place alone: " << none;
    const std::optional<PersonalBest> first = readBest(store, kLevel, engine.log());
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->seconds, 40.0, 0.1) << "the finish line's racing time";
    ASSERT_FALSE(first->splits.empty());
    EXPECT_TRUE(flags().lastRunNewBest);

    // Slower: the banner is red and behind, the best stays.
    const std::string slower = raceLap(kLevel, 45);
    EXPECT_NE(slower.find("  +5.0"), std::string::npos) << slower;
    EXPECT_EQ(bannerColour, kBehindColour);
    EXPECT_FLOAT_EQ(readBest(store, kLevel, engine.log())->seconds, first->seconds);
    EXPECT_FALSE(flags().lastRunNewBest);
    EXPECT_FLOAT_EQ(flags().lastBestSeconds, first->seconds);

    // Faster: green and ahead, and it becomes the best.
    const std::string faster = raceLap(kLevel, 30);
    EXPECT_NE(faster.find("  -10.0"), std::string::npos) << faster;
    EXPECT_EQ(bannerColour, kAheadColour);
    EXPECT_LT(readBest(store, kLevel, engine.log())->seconds, first->seconds - 9.5f);
    EXPECT_TRUE(flags().lastRunNewBest);
}

TEST_F(BestRunTest, TheResultsShowTheBestAndNewBest) {
    raceLap(1, 40);
    run(3);
    Label* best = object("BestTimeTxt").find<Label>();
    EXPECT_TRUE(best->object().activeInScene());
    const std::string shown = "BEST " + resultsTimeText(readBest(store, 1, engine.log())->seconds);
    EXPECT_EQ(best->text, shown);
    EXPECT_TRUE(object("NewBestTxt").activeSelf());
    raceLap(1, 50);
    run(3);
    EXPECT_FALSE(object("NewBestTxt").activeSelf());
    EXPECT_EQ(object("BestTimeTxt").find<Label>()->text, shown) << "the best of the earlier run";
}

TEST_F(BestRunTest, AnEliminationKeepsNone) {
    constexpr int kElimination = 7;
    ASSERT_EQ(levelRow(kElimination)->kind, RaceKind::Elimination);
    startRace(kElimination);
    run(100);
    EXPECT_FALSE(store.has(bestTimeKey(kElimination)));
    EXPECT_FALSE(store.has(bestSplitsKey(kElimination)));
}

}  // namespace
}  // namespace qr
