// Race start-up: the level built from the catalogue, the start timeline, the chosen quad bike.
#include "platform/audio/audio_source.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/control_layout.h"
#include "platform/vehicle/vehicle_controller.h"
#include "race/player_spawn.h"
#include "race/race_controls.h"
#include "race/timed_switch_off.h"
#include "race_fixture.h"
#include "state/keys.h"

namespace qr {

// One row of expectations for a level. The level number also forms the test's name, such as
// "Level44", so no level may appear twice in the list: GoogleTest needs distinct names within a
// suite.
struct LevelCase {
    int level;
    const char* environment;  // null: none switched on
    const char* sky;
    const char* companion;
    const char* entry;
    // Covers opponents[1] to opponents[3] together. opponents[0] is expected on in every row, so
    // false here goes with "2" racers and true with "5".
    bool opp2to4;
    const char* racers;
    // True expects a clock that counts down from 90 s, false one that counts up from 0.
    bool timed;
    // Looked at only when the row names an entry. For levels 0 and 51 the value has no effect.
    bool finishLeftOn;
};

class RaceSetupByLevel : public RaceFixture, public ::testing::WithParamInterface<LevelCase> {};

// Compares the scene with its row in both directions: what the row names must be on, and its
// rivals of the same kind must be off. A switch that adds the right environment but leaves another
// one on fails too.
TEST_P(RaceSetupByLevel, SwitchesOnWhatTheLevelNeeds) {
    const LevelCase& c = GetParam();
    RaceController& p = startRace(c.level);
    Scene& s = *engine.scene();
    for (const char* env : {"ModernEnvDay", "ModernEnvNight", "GreenEnvDay", "GreenEnvNight"})
        EXPECT_EQ(object(env).activeSelf(), c.environment && std::string(env) == c.environment) << env;
    if (c.sky) {
        ASSERT_NE(engine.renderSky(), nullptr);
        EXPECT_EQ(engine.renderSky()->object().name(), c.sky);
    } else {
        EXPECT_EQ(engine.renderSky(), nullptr);
    }
    int entriesOn = 0, companionsOn = 0;
    for (auto& o : s.objects()) {
        const std::string& n = o->name();
        // The track lists have no tag to find them by, so they are picked by name. Only root
        // objects count, because parts nested below an entry may have "Track" in their names as
        // well.
        bool isList = n.find("Track") != std::string::npos && o->parent() == nullptr;
        if (!isList || !o->activeSelf()) continue;
        // "ModernTrackForwardMode" is a companion, "ModernTrackForward0" an entry. A new root
        // object with "Track" in its name would land in one of these two groups and has to fit the
        // row.
        if (n.ends_with("Mode")) {
            ++companionsOn;
            EXPECT_EQ(n, c.companion);
        } else {
            ++entriesOn;
            EXPECT_EQ(n, c.entry);
        }
    }
    // The name checks in the loop say nothing when no list is on at all; the two counts catch
    // that.
    EXPECT_EQ(companionsOn, c.companion ? 1 : 0);
    EXPECT_EQ(entriesOn, c.entry ? 1 : 0);
    EXPECT_EQ(p.opponents[0].bike->activeSelf(), true);
    for (size_t k = 1; k < 4; ++k) EXPECT_EQ(p.opponents[k].bike->activeSelf(), c.opp2to4);
    EXPECT_EQ(p.racerCountLabel->text, c.racers);
    EXPECT_EQ(p.countsDown, c.timed);
    EXPECT_FLOAT_EQ(p.clockSeconds, c.timed ? 90.0f : 0.0f);
    // Outside the catalogue no entry is chosen, so the number of active finish objects is left
    // open.
    if (c.entry) {
        EXPECT_EQ(s.countActiveByTag(tags::kFinish), c.finishLeftOn ? 1 : 0);
    }
}

// The sky cannot be worked out from the environment: levels 5 and 44 pair "GreenEnvDay" with
// "SkyboxNight". Level 7 is the one row with an entry whose finish must be off.
INSTANTIATE_TEST_SUITE_P(
    Levels, RaceSetupByLevel,
    ::testing::Values(LevelCase{1, "ModernEnvDay", "SkyboxSunny", "ModernTrackForwardMode", "ModernTrackForward0", true,
                                "5", false, true},
                      LevelCase{3, "ModernEnvDay", "SkyboxSunny", "ModernTrackForwardMode", "ModernTrackForward1",
                                false, "2", false, true},
                      LevelCase{4, "ModernEnvNight", "SkyboxNight", "ModernTrackForwardMode", "ModernTrackForward2",
                                true, "5", false, true},
                      LevelCase{5, "GreenEnvDay", "SkyboxNight", "GreenTrackForwardMode", "GreenTrackForward1", false,
                                "2", false, true},
                      LevelCase{7, "ModernEnvDay", "SkyboxSunny", "ModernTrackForwardMode", "ModernTrackForward3", true,
                                "5", true, false},
                      LevelCase{9, "GreenEnvDay", "SkyboxSunny", "GreenTrackForwardMode", "GreenTrackForward3", true,
                                "5", true, true},
                      LevelCase{44, "GreenEnvDay", "SkyboxNight", "GreenTrackBackwardMode", "GreenTrackBackward0", true,
                                "5", true, true},
                      // Outside the catalogue nothing is switched; the opponents stay as the scene has them.
                      LevelCase{0, nullptr, nullptr, nullptr, nullptr, true, "5", false, false},
                      LevelCase{51, nullptr, nullptr, nullptr, nullptr, true, "5", false, false}),
    [](const auto& test) { return "Level" + std::to_string(test.param.level); });

// Follows the two ways into a race. The first stops at the instructions until the button is
// clicked, the second runs straight into the count-down. Frames are 1/60 s, so the loading panel's
// 0.2 s ends on frame 12 and not on frame 11.
TEST_F(RaceFixture, FirstRaceWaitsOnItsInstructionsThenLaterRacesCountDown) {
    RaceController& p = startRace(1, true);
    EXPECT_TRUE(p.loadingPanel->enabled());
    frames(11);
    EXPECT_TRUE(p.loadingPanel->enabled());
    frames(1);  // 0.2 s
    EXPECT_FALSE(p.loadingPanel->enabled());
    EXPECT_TRUE(p.instructionPanel->activeSelf());
    EXPECT_TRUE(p.instructionBackdrop->activeSelf());
    EXPECT_FALSE(p.countdownPanel->activeSelf());
    EXPECT_FALSE(p.playerBadge->activeSelf());
    // The flag is already stored while the panel is still open, not only once it is closed.
    EXPECT_EQ(store.getInt(saved::kInstructionsSeen), 1);
    // The player reads for half a minute: the clock and every racer wait.
    const float clock = p.clockSeconds;
    // The comparison after this is exact on purpose: a clock that ran even one frame during the
    // thirty seconds would differ.
    run(30);
    EXPECT_EQ(p.clockSeconds, clock);
    EXPECT_EQ(p.clockLabel->text, "00:00");
    EXPECT_FALSE(p.opponents[3].bike->find<VehicleController>()->canBeControlled);
    EXPECT_FALSE(activePlayer()->find<VehicleController>()->canBeControlled);

    // Start: the same count-down as a later race, 3.8 s to the release.
    ASSERT_TRUE(engine.scene()->first<RaceControls>()->instructionCloseButton->find<Button>()->click());
    // No frame runs between the click and these checks, so the click itself has to swap the panels
    // and show the badges.
    EXPECT_FALSE(p.instructionPanel->activeSelf());
    EXPECT_FALSE(p.instructionBackdrop->activeSelf());
    EXPECT_TRUE(p.countdownPanel->activeSelf());
    EXPECT_TRUE(p.opponents[3].badge->activeSelf());
    // 3.8 s are 228 frames: after 227 everyone is still held, and the next one releases them. With
    // the 12 frames of loading that makes 240, the same total as a race without instructions.
    frames(227);
    EXPECT_FALSE(activePlayer()->find<VehicleController>()->canBeControlled);
    // The race clock starts with the count-down, not with the release: it has moved on while the
    // player is still held.
    EXPECT_GT(p.clockSeconds, clock);
    frames(1);
    EXPECT_TRUE(p.opponents[3].bike->find<VehicleController>()->canBeControlled);
    EXPECT_TRUE(activePlayer()->find<VehicleController>()->canBeControlled);

    RaceController& again = startRace(1);
    EXPECT_FALSE(again.opponents[0].bike->find<VehicleController>()->canBeControlled);
    frames(12);
    EXPECT_FALSE(again.instructionPanel->activeSelf());
    for (SceneObject* o : {again.countdownPanel, again.playerBadge}) EXPECT_TRUE(o->activeSelf()) << o->name();
    for (const RaceController::Opponent& o : again.opponents) EXPECT_TRUE(o.badge->activeSelf()) << o.badge->name();
}

// Counts the free racers in every frame. Any number other than 0 or 5 means that somebody left
// early or late, and the test stops at that frame.
TEST_F(RaceFixture, EveryRacerIsHeldUntilGoAndLeavesInTheSameFrame) {
    RaceController& p = startRace(1);
    engine.input().throttle = 1;  // the player holds the gas from the first frame
    const Vec3 grid = activePlayer()->position();
    std::vector<VehicleController*> racers{activePlayer()->find<VehicleController>()};
    for (const RaceController::Opponent& o : p.opponents) racers.push_back(o.bike->find<VehicleController>());
    int releasedAt = -1;
    for (int f = 1; f <= 300; ++f) {
        engine.frame(kFrame);
        int free = 0;
        for (VehicleController* r : racers) free += r->canBeControlled ? 1 : 0;
        ASSERT_TRUE(free == 0 || free == 5) << "frame " << f << ": " << free << " racers free";
        // Only the first free frame is recorded. The position is measured in that same frame,
        // before the bike has had time to drive away, so a distance here can only come from
        // creeping during the count-down.
        if (free == 5 && releasedAt < 0) {
            releasedAt = f;
            EXPECT_LT((activePlayer()->position() - grid).length(), 0.3f) << "the player crept off the grid";
        }
    }
    EXPECT_EQ(releasedAt, 240);                                     // 4 s
    EXPECT_GT((activePlayer()->position() - grid).length(), 1.0f);  // and away it goes
}

TEST_F(RaceFixture, OneVsOneShowsABadgeForEachOfTheTwoRacers) {
    RaceController& p = startRace(3);
    frames(12);
    EXPECT_TRUE(p.playerBadge->activeSelf());
    EXPECT_TRUE(p.opponents[0].badge->activeSelf());
    for (SceneObject* o : {p.opponents[1].badge, p.opponents[2].badge, p.opponents[3].badge})
        EXPECT_FALSE(o->activeSelf()) << o->name();
}

// At level 3 opponents[1] is switched off. The release must pass over it, although its controller
// can still be found.
TEST_F(RaceFixture, OnlyActiveOpponentsAreReleasedAtFourSeconds) {
    store.setInt(saved::kInstructionsSeen, 1);
    RaceController& p = startRace(3);
    frames(239);
    EXPECT_FALSE(p.opponents[0].bike->find<VehicleController>()->canBeControlled);
    frames(1);
    EXPECT_TRUE(p.opponents[0].bike->find<VehicleController>()->canBeControlled);
    EXPECT_FALSE(p.opponents[1].bike->find<VehicleController>()->canBeControlled);
}

TEST_F(RaceFixture, PausingInTheFirstSecondsHoldsTheOpponents) {
    RaceController& p = startRace(1);
    frames(30);
    p.pause();
    frames(600);  // ten real seconds at time scale 0.001
    EXPECT_FALSE(p.opponents[0].bike->find<VehicleController>()->canBeControlled);
    p.resume();
    run(3.6);
    EXPECT_TRUE(p.opponents[0].bike->find<VehicleController>()->canBeControlled);
}

// The saved value is a zero-based index into playerQuads, so 2 switches on the third bike and
// leaves the other four off.
TEST_F(RaceFixture, ChosenQuadBikeTakesTheSpawnPose) {
    store.setInt(saved::kPlayerQuad, 2);
    startRace(1);
    PlayerSpawn* spawn = engine.scene()->first<PlayerSpawn>(true);
    ASSERT_NE(spawn, nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(spawn->playerQuads[i]->activeSelf(), i == 2) << i;
    Vec3 at = spawn->playerQuads[2]->position();
    Vec3 want = spawn->object().position();
    EXPECT_NEAR(distance(at, want), 0.0f, 1e-4f);
    // Forward and up together fix the whole rotation. Forward alone would accept a bike rolled
    // about its own length.
    EXPECT_NEAR(distance(spawn->playerQuads[2]->forward(), spawn->object().forward()), 0.0f, 1e-4f);
    EXPECT_NEAR(distance(spawn->playerQuads[2]->up(), spawn->object().up()), 0.0f, 1e-4f);

    store.setInt(saved::kPlayerQuad, 7);  // not a shop index: no quad bike at all
    startRace(1);
    EXPECT_EQ(activePlayer(), nullptr);
}

// Both starts share one engine, so the second must undo the first: a start that only ever paused
// the audio would leave it paused after the sound is switched back on.
TEST_F(RaceFixture, AudioSettingsApplyFromTheFirstFrame) {
    store.setInt(saved::kSoundMuted, 1);
    RaceController& p = startRace(1);
    EXPECT_TRUE(engine.audioPaused());
    EXPECT_FALSE(p.backgroundMusic->object().activeSelf());  // "Music" absent
    store.setInt(saved::kSoundMuted, 0);
    store.setInt(saved::kMusicOn, 1);
    RaceController& q = startRace(1);
    EXPECT_FALSE(engine.audioPaused());
    EXPECT_TRUE(q.backgroundMusic->object().activeSelf());
    EXPECT_TRUE(q.backgroundMusic->playing());
}

TEST_F(RaceFixture, ControlLayoutIsSavedAgainAndCycled) {
    store.setInt(saved::kControlLayout, 2);
    RaceController& p = startRace(1);
    EXPECT_EQ(store.getInt(saved::kControlLayout), 2);
    EXPECT_EQ(p.controlLayouts->layout, 2);
    // Four layouts, 0 to 3: from 2 the steps lead to 3, round to 0 and on to 1, with the saved
    // value and the shown layout moving together.
    for (int want : {3, 0, 1}) {
        p.nextControlLayout();
        EXPECT_EQ(store.getInt(saved::kControlLayout), want);
        EXPECT_EQ(p.controlLayouts->layout, want);
    }
    // The next layout is worked out from the saved value, not from the one shown: from the shown 1
    // it would be 2. An unknown 7 is kept in the store and the shown layout stays.
    store.setInt(saved::kControlLayout, 7);
    p.nextControlLayout();
    EXPECT_EQ(store.getInt(saved::kControlLayout), 7);
    EXPECT_EQ(p.controlLayouts->layout, 1);
    p.setControlLayout(-3);  // saved, layout unchanged
    EXPECT_EQ(store.getInt(saved::kControlLayout), -3);
    EXPECT_EQ(p.controlLayouts->layout, 1);
}

// The four seconds count only while the object is on: ten seconds switched off use up nothing.
// After that it is still on at 3.95 s and off at 4.05 s.
TEST_F(RaceFixture, TimedSwitchOffTurnsItsObjectOffOnce) {
    startRace(1);
    SceneObject& o = engine.scene()->create("Banner");
    o.setActive(false);
    TimedSwitchOff& close = o.add<TimedSwitchOff>();
    run(10);
    o.setActive(true);
    run(3.95);
    EXPECT_TRUE(o.activeSelf());
    run(0.1);
    EXPECT_FALSE(o.activeSelf());
    // Switched on a second time it stays on, well past four seconds: the component acts once. Its
    // seconds field keeps the setting and is not the running remainder.
    o.setActive(true);
    run(10);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(close.seconds, 4);
}

}  // namespace qr
