#pragma once
// A fresh game with the real "Race" scene, driven frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_session.h"
#include "platform/store/memory_store.h"
#include "race/pause.h"
#include "state/process_flags.h"

namespace qr {

struct RaceFixture : ::testing::Test {
    GameSession game{std::make_unique<MemoryStore>()};
    Engine& engine = game.engine();
    KeyStore& store = game.store();
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        ProcessFlags::reset();
        engine.log().setEchoErrors(false);
    }
    void TearDown() override { ProcessFlags::reset(); }

    Pause& startRace(int level) {
        store.setInt("LevelNumber", level);
        engine.loadSceneNow("Race");
        return *engine.scene()->first<Pause>();
    }
    Pause& pause() { return *engine.scene()->first<Pause>(); }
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
    SceneObject* activePlayer() { return engine.scene()->findActiveByTag("Player"); }
};

}  // namespace qr
