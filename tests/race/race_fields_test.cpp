// The player's registered `winlose` field is its game session's outcome: every player of that
// session reads it, and another session in the same process never sees it.
#include <gtest/gtest.h>

#include <variant>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "race/player.h"
#include "state/session_flags.h"

namespace qr {
namespace {

struct TwoPlayers {
    MemoryStore store;
    Engine engine{store};
    TwoPlayers() {
        engine.registerScene("Probe", [](Scene& s) {
            s.create("One").add<Player>();
            s.create("Other").add<Player>();
        });
        engine.loadSceneNow("Probe");
    }
    Player& player(int i) const { return *engine.scene()->all<Player>()[static_cast<size_t>(i)]; }
};

TEST(RaceFields, PlayersWinloseIsTheSessionsOutcome) {
    const FieldInfo* f = Player::staticClassInfo().field("winlose");
    ASSERT_NE(f, nullptr);
    TwoPlayers game, elsewhere;
    ASSERT_TRUE(f->set(game.player(0), FieldValue(1)));
    EXPECT_EQ(sessionFlags(game.engine).lastRaceOutcome, 1);
    EXPECT_EQ(std::get<int>(f->get(game.player(1))), 1);
    EXPECT_EQ(std::get<int>(f->get(elsewhere.player(0))), 0);
    EXPECT_EQ(sessionFlags(elsewhere.engine).lastRaceOutcome, 0);
}

}  // namespace
}  // namespace qr
