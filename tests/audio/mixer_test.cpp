// The mixer and what the scene's sound state asks of it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/engine_tone.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/memory_store.h"
#include "platform/vehicle/chase_camera.h"
#include "scenes/game_sounds.h"

namespace qr {
namespace {

// Judges sound by mixing blocks of interleaved stereo and looking at the samples, either as a peak
// or as a left and right sum. The first tests drive the mixer directly; the later ones build a
// small scene and let AudioOutput::sync carry its state over. A change to the scene reaches the
// mixer at the next sync, so those tests change, sync and then ask. Measuring also moves playing
// sounds forward by the frames mixed, so it is not a passive reading.
float loudness(Mixer& m, int frames = 2048) {
    // Two floats per frame, left and right: the default 2048 frames need 4096 floats.
    std::vector<float> buf(static_cast<size_t>(frames) * 2);
    m.mix(buf.data(), frames);
    float peak = 0;
    for (float x : buf) peak = std::max(peak, std::abs(x));
    return peak;
}

// The lower bound catches clips that are practically silent. The upper one is 1.5, so a clip may
// peak above 1.0. An unknown name gives a clip without samples, not an error.
TEST(GameSounds, EveryNamedClipHasSoundAndUnknownNamesNone) {
    for (const std::string& n : gameClipNames()) {
        Clip c = gameClip(n);
        ASSERT_FALSE(c.samples.empty()) << n;
        float peak = 0;
        for (float x : c.samples) peak = std::max(peak, std::abs(x));
        EXPECT_GT(peak, 0.05f) << n;
        EXPECT_LE(peak, 1.5f) << n;
    }
    EXPECT_TRUE(gameClip("trumpet").samples.empty());
}

TEST(MixerVoices, AOneShotEndsALoopGoesOnAndPauseSilencesBoth) {
    Mixer m{gameSounds()};
    // Only the addresses of these serve, as the keys under which voices are started, asked about
    // and stopped; the values play no part.
    int shot = 0, loop = 0;
    m.start(&shot, "click", false, 1.0f);
    EXPECT_GT(loudness(m), 0.01f);
    // kSampleRate frames are one second of sound, mixed here only to move the voice past its end.
    loudness(m, kSampleRate);  // long past the click's end
    EXPECT_FALSE(m.playing(&shot));
    m.start(&loop, "skid", true, 1.0f);
    // Two seconds take the voice past the clip's end, so it can still be playing only if it went
    // back to the start.
    loudness(m, kSampleRate * 2);  // twice the clip's length
    EXPECT_TRUE(m.playing(&loop));
    m.setPaused(true);
    EXPECT_EQ(loudness(m), 0.0f);
    m.setPaused(false);
    EXPECT_GT(loudness(m), 0.01f);
    m.stop(&loop);
    EXPECT_EQ(loudness(m), 0.0f);
}

TEST(MixerVoices, PanningPutsASoundOnOneSide) {
    Mixer m{gameSounds()};
    int key = 0;
    m.setEngine(&key, 100, 0.5f, 1.0f);
    std::vector<float> buf(4096);
    m.mix(buf.data(), 2048);
    float left = 0, right = 0;
    // Even positions are the left channel and odd ones the right.
    for (size_t i = 0; i < buf.size(); i += 2) left += std::abs(buf[i]), right += std::abs(buf[i + 1]);
    // Being strict, this also fails if nothing sounds at all, since 0 is not less than 0.
    EXPECT_LT(left, right * 0.01f);
}

struct SceneSound : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    Mixer mixer{gameSounds()};
    // Carried from one sync to the next, so the same object has to be passed each time for the
    // same mixer.
    AudioSyncState state;
    AudioSource* music = nullptr;
    AudioSource* coin = nullptr;
    void SetUp() override {
        engine.registerScene("T", [this](Scene& s) {
            music = &s.create("backgrndMusic").add<AudioSource>();
            music->clip = "music";
            music->loop = true;
            // Makes the music start without a play() call; the coin has no such setting and stays
            // silent until asked.
            music->playOnEnable = true;
            coin = &s.create("CoinAud").add<AudioSource>();
            coin->clip = "coin";
        });
        ASSERT_TRUE(engine.loadSceneNow("T"));
    }
    void sync() { AudioOutput::sync(engine, mixer, state, 0); }
};

TEST_F(SceneSound, SourcesPlayWhileTheirObjectIsOnAndTheListenerIsNotPaused) {
    sync();
    EXPECT_TRUE(mixer.playing(music));
    EXPECT_FALSE(mixer.playing(coin));
    coin->play();
    sync();
    EXPECT_TRUE(mixer.playing(coin));
    // Switching off the object ends the voice itself, while the listener's pause further down is
    // checked only as silence.
    music->object().setActive(false);  // the music setting switches the object off
    sync();
    EXPECT_FALSE(mixer.playing(music));
    engine.setAudioPaused(true);  // the sound setting
    sync();
    EXPECT_EQ(loudness(mixer), 0.0f);
}

// A loop's request outlives the lack of clips, while a one-shot's is dropped at the sync that
// finds nothing to play.
TEST_F(SceneSound, ALoopAskedForBeforeTheClipsAreReadyStartsWhenTheyArrive) {
    // The window's mixer gets its clips from synthesis beside the game, a few frames in.
    mixer.setClips(ClipBank{});
    sync();
    EXPECT_FALSE(mixer.playing(music));
    EXPECT_EQ(loudness(mixer), 0.0f);
    coin->play();  // a one-shot with nothing to play is not heard late
    sync();
    mixer.setClips(gameSounds());
    sync();
    EXPECT_TRUE(mixer.playing(music));
    EXPECT_FALSE(mixer.playing(coin));
    EXPECT_GT(loudness(mixer), 0.01f);
}

TEST_F(SceneSound, AnEngineNoteIsHeardUntilItIsSwitchedOff) {
    SceneObject& bike = engine.scene()->create("Bike");
    bike.add<EngineTone>();
    // With the music off, the engine note is the only thing left to hear, so the peaks below
    // belong to it.
    music->object().setActive(false);
    sync();
    EXPECT_GT(loudness(mixer), 0.01f);
    bike.setActive(false);
    sync();
    EXPECT_EQ(loudness(mixer), 0.0f);
}

TEST_F(SceneSound, SoundsOnThingsInTheWorldComeFromWhereTheyAre) {
    music->object().setActive(false);
    Scene& s = *engine.scene();
    s.create("Camera").add<ChaseCamera>();  // at the origin, looking along +z
    SceneObject& bike = s.create("Bike");
    bike.setLocalPosition({20, 0, 0});  // to the right
    // A child of the bike with no offset of its own, so moving the bike moves the sound.
    AudioSource& tyres = s.create("SkidSound", &bike).add<AudioSource>();
    tyres.clip = "skid";
    tyres.loop = true;
    tyres.play();
    engine.frame(0.02);
    sync();
    std::vector<float> buf(4096);
    mixer.mix(buf.data(), 2048);
    float left = 0, right = 0;
    for (size_t i = 0; i < buf.size(); i += 2) left += std::abs(buf[i]), right += std::abs(buf[i + 1]);
    EXPECT_GT(right, left * 2);
    // No frame runs after this move, so the sync has to read the new position itself. At 500 units
    // the test asks for a peak under 0.0001, not for exact silence.
    bike.setLocalPosition({0, 0, 500});  // out of hearing
    sync();
    EXPECT_LT(loudness(mixer), 1e-4f);
}

}  // namespace
}  // namespace qr
