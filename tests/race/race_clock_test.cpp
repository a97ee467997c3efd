// The race clock, pausing, the race screen's controls and both ways a race ends.
#include <climits>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/chase_camera.h"
#include "race/player.h"
#include "race/waypoint_tracker.h"
#include "race_fixture.h"
#include "state/keys.h"

namespace qr {

TEST(RaceClock, FormatsMinutesAndSecondsRoundingHalfToEven) {
    struct Case {
        float t;
        const char* text;
    };
    for (Case c : {Case{0, "00:00"},
                   {0.5f, "00:00"},
                   {1.5f, "00:02"},
                   {2.5f, "00:02"},
                   {7, "00:07"},
                   {59.5f, "01:00"},
                   {60.4f, "01:00"},
                   {89.98f, "01:30"},
                   {90, "01:30"},
                   {119.6f, "02:00"},
                   {300, "05:00"}})
        EXPECT_EQ(RaceController::formatClock(c.t), c.text) << c.t;
}

struct Finish : RaceFixture {
    // The player drives a whole lap and crosses the line.
    void crossFinish() {
        ASSERT_NE(engine.scene()->findActiveByTag(tags::kFinish), nullptr);
        driveLap(*activePlayer());
    }
    // The player is ahead of every opponent along the track.
    void leadTheField() { activePlayer()->find<WaypointTracker>()->waypointsPassed = 1000; }
    void touchCoin(SceneObject& coin) { engine.scene()->triggerContactBegin(coin, *activePlayer()); }
    // Opponents 1 to n-1 cross the line first, so that the finish-line recorder gives the player place n.
    void opponentsFinishFirst(int place) {
        SceneObject* finish = engine.scene()->findActiveByTag(tags::kFinish);
        ASSERT_NE(finish, nullptr);
        for (int k = 1; k < place; ++k) driveLap(object(("OppQuad" + std::to_string(k)).c_str()));
    }
    // The results screen adds its score to the coins as it starts; what the race itself paid is
    // read as "Ending" is about to load.
    int raceCoins = -1;
    void watchRaceCoins() {
        engine.setDrawHook([this](Engine& e) {
            if (e.pendingScene() == "Ending") raceCoins = e.store().getInt(saved::kCoins);
        });
    }
};

TEST_F(Finish, CountUpClockRunsOutAboveThreeHundredSecondsAsALoss) {
    RaceController& p = startRace(1);
    p.clockSeconds = 300.0f - 1.0f / 60.0f;
    leadTheField();
    frames(1);
    EXPECT_NEAR(p.clockSeconds, 300.0f, 1e-3f);
    p.clockSeconds = 300.0f;
    p.updateClock(300.0f);
    EXPECT_FALSE(p.raceOver);
    EXPECT_EQ(p.clockLabel->text, "05:00");
    frames(1);
    EXPECT_TRUE(p.raceOver);
    EXPECT_TRUE(p.timeUpBanner->activeSelf());
    EXPECT_EQ(p.clockLabel->text, "05:00");  // the clock stays where it ran out
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 1);
    EXPECT_TRUE(p.isScheduled<&RaceController::loseOnClock>());
    run(2.0);
    EXPECT_TRUE(p.loadingPanel->enabled());
    EXPECT_EQ(flags().lastRaceOutcome, 0);
    EXPECT_EQ(engine.sceneName(), "Race");
    run(2.0);
    EXPECT_EQ(engine.sceneName(), "Ending");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 1);
}

TEST_F(Finish, CountDownShowsNinetySecondsThenRunsOutBelowZero) {
    RaceController& p = startRace(9);
    frames(1);
    EXPECT_EQ(p.clockLabel->text, "01:30");
    p.clockSeconds = 0.5f + 1.0f / 60.0f;
    frames(1);
    EXPECT_EQ(p.clockLabel->text, "00:00");
    EXPECT_FALSE(p.raceOver);
    leadTheField();
    store.setInt(saved::kCoins, 100);
    while (!p.raceOver) frames(1);
    EXPECT_EQ(p.clockLabel->text, "00:00");
    EXPECT_LT(p.clockSeconds, 0.0f);
    EXPECT_GT(p.clockSeconds, -0.02f);
    EXPECT_TRUE(p.isScheduled<&RaceController::winOnClock>());
    run(4.0);
    EXPECT_EQ(engine.sceneName(), "Ending");
    EXPECT_EQ(flags().lastRaceOutcome, 1);
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 10);
    EXPECT_EQ(store.getInt(saved::kCoins), 600);
}

TEST_F(Finish, ClockWinMovesTheLevelOnBelowThirty) {
    struct Case {
        int level, wantLevel, wantCoins;
    };
    for (Case c : {Case{29, 30, 500}, {30, 9, 0}, {0, 1, 500}, {45, 9, 0}}) {
        store.removeAll();
        store.setInt(saved::kInstructionsSeen, 1);
        RaceController& p = startRace(9);
        watchRaceCoins();
        frames(5);
        // The outcome moves on from the race's level; one that does not move on leaves the saved
        // level as the race found it (9).
        p.state.level = c.level;
        leadTheField();
        p.clockSeconds = 0.001f;
        run(4.1);
        EXPECT_EQ(engine.sceneName(), "Ending") << c.level;
        EXPECT_EQ(flags().lastRaceOutcome, 1) << c.level;
        EXPECT_EQ(store.getInt(saved::kLevelNumber), c.wantLevel) << c.level;
        EXPECT_EQ(raceCoins, c.wantCoins) << c.level;
    }
}

TEST_F(Finish, BackKeyPausesOnEveryHeldFrameAndResumeRestores) {
    RaceController& p = startRace(1);
    frames(20);
    engine.input().backHeld = true;
    frames(1);
    EXPECT_TRUE(p.pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.001f);
    EXPECT_TRUE(engine.paused());  // what the window asks
    p.pausePanel->setActive(false);
    engine.time().timeScale = 1;
    frames(1);
    EXPECT_TRUE(p.pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.001f);
    engine.input().backHeld = false;
    float clock = p.clockSeconds;
    frames(60);
    EXPECT_NEAR(p.clockSeconds - clock, 0.001f, 1e-5f);  // the clock crawls
    p.resume();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(engine.paused());
    p.mirrorCamera();
    EXPECT_TRUE(engine.log().hasDebug("B"));
}

TEST_F(Finish, RestartAndMenuLoadAtTheEndOfTheFrameAtFullSpeed) {
    // By the names the race screen's buttons call.
    for (auto [handler, scene] : {std::pair{"RestartBtn", "Race"}, {"RestartTwoBtn", "Race"}, {"MenuBtn", "Menu"}}) {
        RaceController& p = startRace(1);
        int loads = engine.sceneLoads();
        p.pause();
        p.classInfo().method(handler)->call(p);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
        EXPECT_EQ(engine.sceneLoads(), loads);
        frames(1);
        EXPECT_EQ(engine.sceneLoads(), loads + 1);
        EXPECT_EQ(engine.sceneName(), scene);
    }
}

TEST_F(Finish, WinningAtTheLineMovesTheLevelOnBelowThirty) {
    struct Case {
        int level, position;
        int wantLevel, wantCoins, outcome;
        const char* banner;
    };
    for (Case c : {Case{1, 1, 2, 500, 1, "WinTxt"},
                   {29, 1, 30, 500, 1, "WinTxt"},
                   {30, 1, 30, 0, 1, "WinTxt"},
                   {1, 3, 1, 0, 0, "FailTxt"}}) {
        store.removeAll();
        store.setInt(saved::kInstructionsSeen, 1);
        startRace(c.level);
        watchRaceCoins();
        frames(30);
        opponentsFinishFirst(c.position);
        crossFinish();
        EXPECT_TRUE(object(c.banner).activeSelf()) << c.level;
        EXPECT_FALSE(activePlayer()->find<Player>()->camera->enabled());
        crossFinish();  // a second contact does nothing
        run(1.95);
        EXPECT_EQ(engine.sceneName(), "Race");
        run(0.1);
        EXPECT_EQ(engine.sceneName(), "Ending") << c.level;
        EXPECT_EQ(flags().lastRaceOutcome, c.outcome);
        EXPECT_EQ(store.getInt(saved::kLevelNumber), c.wantLevel);
        EXPECT_EQ(raceCoins, c.wantCoins);
    }
}

TEST_F(Finish, LevelZeroWinBecomesLevelOne) {
    startRace(0);
    // No track is switched on at level 0, so the race ends by the player's outcome method.
    store.setInt(saved::kPlayerQuad, 0);
    Player& player = *engine.scene()->first<Player>();
    player.winAtLine();
    frames(1);
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 1);
    EXPECT_EQ(store.getInt(saved::kCoins), 500);
}

TEST_F(Finish, CoinsAreCountedAndSaturate) {
    startRace(1);
    frames(2);
    auto& coins = engine.scene()->objects();
    std::vector<SceneObject*> tagged;
    for (auto& o : coins)
        if (o->tag() == tags::kCoin && o->activeInScene()) tagged.push_back(o.get());
    ASSERT_GE(tagged.size(), 3u);
    AudioSource& sound = *engine.scene()->first<Player>(true)->coinSound;

    touchCoin(*tagged[0]);
    EXPECT_FALSE(tagged[0]->activeSelf());
    EXPECT_EQ(store.getInt(saved::kCoins), 1);
    EXPECT_EQ(sound.playCount(), 1);

    store.setInt(saved::kSoundMuted, 1);
    store.setInt(saved::kCoins, INT_MAX - 0);
    touchCoin(*tagged[1]);
    EXPECT_EQ(store.getInt(saved::kCoins), INT_MAX);
    EXPECT_EQ(sound.playCount(), 1);  // muted: counted, no sound

    // After the finish contact coins still count.
    store.setInt(saved::kCoins, 10);
    crossFinish();
    touchCoin(*tagged[2]);
    EXPECT_EQ(store.getInt(saved::kCoins), 11);
}

TEST_F(Finish, RaceStartClearsTheLastRaceKeys) {
    std::vector<SavedKey> counts{saved::kDrifts, saved::kNitroBursts}, times;
    for (const RacerKeys& r : kRacerKeys) {
        counts.push_back(r.positionKey);
        times.push_back(r.timeKey);
    }
    for (SavedKey k : counts) store.setInt(k, 3);
    for (SavedKey k : times) store.setFloat(k, 42.0f);
    store.setInt(saved::kPlayerPosition, 1);
    RaceController& p = startRace(9);
    for (SavedKey k : counts) EXPECT_EQ(store.getInt(k, -1), 0) << k.name();
    for (SavedKey k : times) EXPECT_EQ(store.getFloat(k, -1), 0.0f) << k.name();
    // A timed race that runs out before any checkpoint is a loss, not an earlier race's win.
    p.clockSeconds = 0.01f;
    run(4.2);
    EXPECT_EQ(engine.sceneName(), "Ending");
    EXPECT_EQ(flags().lastRaceOutcome, 0);
}

TEST_F(Finish, OnlyTheFirstPathToDecidePaysAndShowsItsBanner) {
    // The clock runs out with the player leading; the player crosses the line within 2 s.
    store.setInt(saved::kCoins, 0);
    RaceController& p = startRace(9);
    watchRaceCoins();
    frames(5);
    leadTheField();
    p.clockSeconds = 0.001f;
    frames(1);
    ASSERT_TRUE(p.raceOver);
    EXPECT_TRUE(p.timeUpBanner->activeSelf());
    run(1.0);
    crossFinish();
    EXPECT_FALSE(object("WinTxt").activeSelf());  // the clock decided: no second banner
    EXPECT_FALSE(object("FailTxt").activeSelf());
    EXPECT_EQ(store.getFloat(saved::kPlayerTime), 0.0f);  // nor a finish recorded after the decision
    run(1.5);
    EXPECT_EQ(engine.sceneName(), "Race");  // the finish path does not end the race
    run(3.0);
    EXPECT_EQ(engine.sceneName(), "Ending");
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 10);
    EXPECT_EQ(raceCoins, 500);

    // And the other way round: the finish decides and the clock stops where it was.
    store.setInt(saved::kCoins, 0);
    RaceController& q = startRace(9);
    frames(5);
    q.clockSeconds = 1.0f;
    crossFinish();
    frames(1);
    const std::string shown = q.clockLabel->text;
    run(1.5);
    EXPECT_FALSE(q.raceOver);
    EXPECT_FALSE(q.timeUpBanner->activeSelf());
    EXPECT_EQ(q.clockLabel->text, shown);
    EXPECT_TRUE(object("WinTxt").activeSelf());
    run(1.0);
    EXPECT_EQ(engine.sceneName(), "Ending");
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 10);
    EXPECT_EQ(raceCoins, 500);
}

TEST_F(Finish, TheFinishingPlaceDecidesWhateverACheckpointSaid) {
    startRace(1);
    frames(2);
    store.setInt(saved::kPlayerPosition, 4);
    driveLap(*activePlayer());
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 1);
    EXPECT_TRUE(object("WinTxt").activeSelf());
    EXPECT_FALSE(object("FailTxt").activeSelf());
}

}  // namespace qr
