// A headless race hands its level and bike to the race through the race's state, never through
// the player's save: the save's level and bike are as they were while and after the race runs.
#include <gtest/gtest.h>

#include "app/game_session.h"
#include "app/headless_race.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/core/scene_object.h"
#include "race/race_controller.h"
#include "state/keys.h"
#include "state/race_entry.h"

namespace qr {
namespace {

TEST(RaceEntry, TheRaceRunsTheEntrysLevelAndBikeAndTheSaveKeepsThePlayersChoice) {
    auto session = GameSession::withFreshStore();
    Engine& engine = session->engine();
    engine.log().setEchoDebug(false);
    KeyStore& store = engine.store();
    store.setInt(saved::kLevelNumber, 7);
    store.setInt(saved::kPlayerQuad, 1);
    raceEntry(engine) = RaceEntry{31, 4};
    ASSERT_TRUE(engine.loadSceneNow("Race"));
    const RaceController* race = engine.scene()->first<RaceController>();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->state.level, 31);
    EXPECT_EQ(race->state.playerBike, 4);
    const SceneObject* player = engine.scene()->findActiveByTag(tags::kPlayer);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "PlayerQuad5");
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 7);
    EXPECT_EQ(store.getInt(saved::kPlayerQuad), 1);
}

TEST(RaceEntry, AHeadlessRaceLeavesTheSavedLevelAndBikeAsTheyWere) {
    auto session = GameSession::withFreshStore();
    Engine& engine = session->engine();
    engine.log().setEchoDebug(false);
    KeyStore& store = engine.store();
    store.setInt(saved::kLevelNumber, 7);
    store.setInt(saved::kPlayerQuad, 1);
    RaceRunSettings settings;
    settings.level = 31;  // past the last level progress reaches: a win moves nothing on
    settings.vehicle = 4;
    settings.autoplay = true;
    const RaceRunResult run = runRace(engine, settings);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.report["level"], 31);
    EXPECT_EQ(run.report["kind"], "Classic");
    EXPECT_EQ(run.report["keys"]["LevelNumber"], 31);  // the level a save holds after this race
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 7);
    EXPECT_EQ(store.getInt(saved::kPlayerQuad), 1);
}

// Without an entry, a race runs the player's choice as saved.
TEST(RaceEntry, TheMenusRaceRunsTheSavedLevelAndBike) {
    auto session = GameSession::withFreshStore();
    Engine& engine = session->engine();
    engine.log().setEchoDebug(false);
    engine.store().setInt(saved::kLevelNumber, 12);
    engine.store().setInt(saved::kPlayerQuad, 3);
    ASSERT_TRUE(engine.loadSceneNow("Race"));
    const RaceController* race = engine.scene()->first<RaceController>();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->state.level, 12);
    EXPECT_EQ(race->state.playerBike, 3);
}

}  // namespace
}  // namespace qr
