// The race screen's read-outs over a real race start: the count-down's words and beeps, the
// place out of the field, the clock's limit, the speedometer and the nitro gauge.
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "race/race_readouts.h"
#include "race_fixture.h"
#include "scenes/game_sounds.h"

namespace qr {
namespace {

TEST_F(RaceFixture, CountDownSaysThreeTwoOneGoWithABeepEachUntilTheRacersLeave) {
    startRace(1);
    RaceReadouts& r = *engine.scene()->first<RaceReadouts>();
    std::vector<std::string> words;
    int goFrame = -1;
    for (int f = 1; f <= 330; ++f) {
        engine.frame(kFrame);
        if (!r.countdownText->object().activeInScene()) continue;
        if (words.empty() || words.back() != r.countdownText->text) words.push_back(r.countdownText->text);
        if (goFrame < 0 && r.countdownText->text == "GO!") {
            goFrame = f;
            EXPECT_TRUE(activePlayer()->find<VehicleController>()->canBeControlled);
        }
    }
    EXPECT_EQ(words, (std::vector<std::string>{"Get ready", "3", "2", "1", "GO!"}));
    EXPECT_EQ(goFrame, 240);  // the frame the racers leave
    EXPECT_EQ(r.beep->playCount(), 3);
    EXPECT_EQ(r.go->playCount(), 1);
    EXPECT_FALSE(r.countdownText->object().activeInScene());  // the panel has gone again
}

// The count-down is heard from the race's own sound sources alone, at full volume: once at 3, 2,
// 1 and GO, with no second set of beeps from the sound device out of step with the words.
TEST_F(RaceFixture, EveryVoiceOfTheCountDownIsASoundSourceOfTheRace) {
    startRace(1);
    RaceReadouts& r = *engine.scene()->first<RaceReadouts>();
    Mixer mixer{gameSounds()};
    AudioSyncState sync;
    bool heardBeep = false, heardGo = false;
    for (int f = 1; f <= 300; ++f) {
        engine.frame(kFrame);
        AudioOutput::sync(engine, mixer, sync, 0);
        size_t fromSources = 0;
        for (AudioSource* a : engine.scene()->all<AudioSource>()) fromSources += mixer.playing(a) ? 1 : 0;
        ASSERT_EQ(mixer.voiceCount(), fromSources) << "frame " << f;
        // Not placed in the world, where the listener would be too far away to hear them.
        heardBeep = heardBeep || mixer.volume(r.beep) > 0.9f;
        heardGo = heardGo || mixer.volume(r.go) > 0.9f;
    }
    EXPECT_TRUE(heardBeep);
    EXPECT_TRUE(heardGo);
}

TEST_F(RaceFixture, PlaceClockLimitSpeedAndNitroShowTheRace) {
    startRace(1);
    frames(2);
    RaceReadouts& r = *engine.scene()->first<RaceReadouts>();
    EXPECT_EQ(r.place->text, "5/5");  // at the back of the grid
    EXPECT_TRUE(r.clockLimit->object().activeInScene());
    EXPECT_EQ(r.clockLimit->text, "05:00 max");
    EXPECT_EQ(r.speed->text, "0 km/h");
    EXPECT_FLOAT_EQ(r.nitroGauge->fillAmount, 1.0f);
    engine.input().throttle = 1;
    engine.input().nitro = true;
    run(6);
    const VehicleController& controller = *activePlayer()->find<VehicleController>();
    EXPECT_EQ(r.speed->text, std::to_string(std::lround(controller.speedKmh())) + " km/h");
    EXPECT_GT(controller.speedKmh(), 20.0f);
    EXPECT_LT(r.nitroGauge->fillAmount, 0.8f);
    EXPECT_FALSE(r.wrongWay->activeSelf());

    startRace(3);  // One vs One, counting up: two in the field
    frames(2);
    EXPECT_EQ(engine.scene()->first<RaceReadouts>()->place->text, "2/2");
    startRace(9);  // a count-down clock has no limit beside it
    frames(2);
    EXPECT_FALSE(engine.scene()->first<RaceReadouts>()->clockLimit->object().activeInScene());
}

TEST(RaceReadoutsWords, LapShareWrapsAtTheLine) {
    EXPECT_FLOAT_EQ(RaceReadouts::lapShare(0, 10, 0), 0.0f);
    EXPECT_FLOAT_EQ(RaceReadouts::lapShare(4, 10, 0.5f), 0.45f);
    EXPECT_NEAR(RaceReadouts::lapShare(9, 10, 1), 0.0f, 1e-6f);  // the last waypoint is at the line
    EXPECT_FLOAT_EQ(RaceReadouts::lapShare(3, 0, 0.5f), 0.0f);
    EXPECT_STREQ(RaceReadouts::countdownWord(3.5), "Get ready");
    EXPECT_STREQ(RaceReadouts::countdownWord(0.01), "1");
    EXPECT_STREQ(RaceReadouts::countdownWord(0), "GO!");
}

}  // namespace
}  // namespace qr
