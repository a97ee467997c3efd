#pragma once
// A fresh game with the real "Race" scene, driven frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_session.h"
#include "platform/store/memory_store.h"
#include "race/checkpoint_recorder.h"
#include "race/race_controller.h"
#include "state/keys.h"
#include "state/session_flags.h"

namespace qr {

struct RaceFixture : ::testing::Test {
    GameSession game{std::make_unique<MemoryStore>()};
    Engine& engine = game.engine();
    KeyStore& store = game.store();
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { engine.log().setEchoErrors(false); }
    SessionFlags& flags() { return sessionFlags(engine); }

    // A later race: the count-down starts at 0.2 s and the racers leave at 4 s. The first race
    // ever waits on its instructions instead.
    RaceController& startRace(int level, bool firstRaceEver = false) {
        store.setInt(saved::kLevelNumber, level);
        if (firstRaceEver) store.remove(saved::kInstructionsSeen);
        else
            store.setInt(saved::kInstructionsSeen, 1);
        engine.loadSceneNow("Race");
        return *engine.scene()->first<RaceController>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // Runs frames until `seconds` of game time have passed at time scale 1.
    void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    SceneObject& object(const char* name) {
        SceneObject* o = engine.scene()->findByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    SceneObject* activePlayer() { return engine.scene()->findActiveByTag(tags::kPlayer); }

    // The racer comes into the gate from behind, driving the track's way, as the physics world
    // reports the contact.
    void driveThrough(SceneObject& gate, SceneObject& racer) {
        racer.setPosition(gate.transformPoint({0, 0, -3}));
        engine.scene()->triggerContactBegin(gate, racer);
    }
    // Through the active track's checkpoints in order, then over the finish line.
    void driveLap(SceneObject& racer) {
        for (CheckpointRecorder* cp : engine.scene()->all<CheckpointRecorder>())
            if (cp->object().activeInScene()) driveThrough(cp->object(), racer);
        if (SceneObject* finish = engine.scene()->findActiveByTag(tags::kFinish)) driveThrough(*finish, racer);
    }
};

}  // namespace qr
