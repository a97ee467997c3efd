// How a race is decided: the checkpoint banner on the way, the run-out judged on the true order,
// and one banner for the path that decided.
#include "platform/ui/widgets.h"
#include "race/checkpoint_banner.h"
#include "race/waypoint_tracker.h"
#include "race_fixture.h"
#include "state/keys.h"

namespace qr {
namespace {

struct Decided : RaceFixture {
    std::vector<CheckpointRecorder*> checkpoints() {
        std::vector<CheckpointRecorder*> out;
        for (CheckpointRecorder* cp : engine.scene()->all<CheckpointRecorder>())
            if (cp->object().activeInScene()) out.push_back(cp);
        return out;
    }
    void setProgress(SceneObject& racer, int waypoints) { racer.find<WaypointTracker>()->waypointsPassed = waypoints; }
};

TEST_F(Decided, PassingACheckpointShowsThePlayersPlaceForAMoment) {
    RaceController& p = startRace(1);
    run(4.5);
    CheckpointBanner& banner = *engine.scene()->first<CheckpointBanner>();
    CheckpointRecorder& first = *checkpoints().at(0);
    driveThrough(first.object(), *p.opponents[1].bike);
    driveThrough(first.object(), *p.opponents[3].bike);
    EXPECT_FALSE(banner.panel->activeSelf());  // opponents' arrivals show nothing
    driveThrough(first.object(), *activePlayer());
    EXPECT_TRUE(banner.panel->activeInScene());
    EXPECT_EQ(banner.text->text, "3rd");
    EXPECT_EQ(first.placeLabel->text, "3");
    run(1.9);
    EXPECT_TRUE(banner.panel->activeSelf());
    run(0.2);
    EXPECT_FALSE(banner.panel->activeSelf());
    for (auto [place, text] : {std::pair{1, "1st"}, {2, "2nd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {21, "21st"}})
        EXPECT_EQ(CheckpointBanner::ordinal(place), text);
}

TEST_F(Decided, EliminationIsWonByTheLeaderWhenTheClockRunsOut) {
    RaceController& p = startRace(7);
    run(5);
    // Every racer went through the lap's checkpoints long ago, in another order than now.
    for (SceneObject* r :
         {p.opponents[0].bike, p.opponents[1].bike, p.opponents[2].bike, p.opponents[3].bike, activePlayer()})
        for (CheckpointRecorder* cp : checkpoints()) driveThrough(cp->object(), *r);
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 5);
    // With moments to go the player is two waypoints clear of everyone.
    setProgress(*activePlayer(), 60);
    setProgress(*p.opponents[0].bike, 58);
    setProgress(*p.opponents[1].bike, 57);
    setProgress(*p.opponents[2].bike, 58);
    setProgress(*p.opponents[3].bike, 55);
    p.clockSeconds = 0.1f;
    run(0.2);
    ASSERT_TRUE(p.raceOver);
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 1);
    EXPECT_EQ(store.getInt(kRacerKeys[1].positionKey) + store.getInt(kRacerKeys[3].positionKey),
              2 + 3);  // level on waypoints: nearer first
    EXPECT_EQ(store.getInt(kRacerKeys[2].positionKey), 4);
    EXPECT_EQ(store.getInt(kRacerKeys[4].positionKey), 5);
    EXPECT_TRUE(p.isScheduled<&RaceController::winOnClock>());
    run(4.1);
    EXPECT_EQ(engine.sceneName(), "Ending");
    EXPECT_EQ(flags().lastRaceOutcome, 1);
}

TEST_F(Decided, ATimeTrialRunOutPlacesFinishersFirstThenTheField) {
    RaceController& p = startRace(9);
    run(5);
    driveLap(*p.opponents[2].bike);  // finished first
    setProgress(*activePlayer(), 40);
    setProgress(*p.opponents[0].bike, 41);
    p.clockSeconds = 0.05f;
    run(0.2);
    ASSERT_TRUE(p.raceOver);
    EXPECT_EQ(store.getInt(kRacerKeys[3].positionKey), 1);
    EXPECT_EQ(store.getInt(kRacerKeys[1].positionKey), 2);
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 3);
    // The places go out through the race's state; the saved keys were written from it.
    for (size_t k = 0; k < kRacerKeys.size(); ++k) {
        EXPECT_EQ(p.state.results[k].place, store.getInt(kRacerKeys[k].positionKey)) << k;
        EXPECT_EQ(p.state.results[k].seconds, store.getFloat(kRacerKeys[k].timeKey)) << k;
    }
    EXPECT_GT(p.state.results[3].seconds, 0.0f);
    EXPECT_TRUE(p.isScheduled<&RaceController::loseOnClock>());
    // An opponent crossing the line after the decision changes no place.
    driveLap(*p.opponents[0].bike);
    EXPECT_EQ(store.getInt(kRacerKeys[1].positionKey), 2);
    EXPECT_EQ(store.getFloat(kRacerKeys[1].timeKey), 0.0f);
    EXPECT_FALSE(object("FailTxt").activeSelf());  // only "Time up!" is up
    EXPECT_TRUE(p.timeUpBanner->activeSelf());
}

}  // namespace
}  // namespace qr
