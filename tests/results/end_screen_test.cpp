// The results screen starts at full speed whatever the race left behind, and its panels wait
// two seconds of that time.
#include <gtest/gtest.h>

#include "app/game_session.h"
#include "platform/store/memory_store.h"
#include "results/end_screen.h"
#include "state/session_flags.h"

namespace qr {
namespace {

TEST(EndScreen, StartsAtFullSpeedAfterAPausedRace) {
    GameSession session(std::make_unique<MemoryStore>());
    Engine& e = session.engine();
    sessionFlags(e).lastRaceOutcome = 1;
    e.time().timeScale = 0.001f;
    ASSERT_TRUE(e.loadSceneNow("Ending"));
    EXPECT_FLOAT_EQ(e.time().timeScale, 1.0f);
    auto* screen = e.scene()->first<EndScreen>();
    for (int i = 0; i < 118; ++i) e.frame(1.0 / 60);
    EXPECT_FALSE(screen->winPanel->activeInScene());
    for (int i = 0; i < 4; ++i) e.frame(1.0 / 60);
    EXPECT_TRUE(screen->winPanel->activeInScene());
    EXPECT_TRUE(screen->resultsPanel->activeInScene());
}

// The registered field and the menu's request are the same value of one session only.
TEST(EndScreen, EndingBoolIsTheSessionsLevelListRequest) {
    const FieldInfo* f = EndScreen::staticClassInfo().field("EndingBool");
    ASSERT_TRUE(f);
    GameSession session(std::make_unique<MemoryStore>()), elsewhere(std::make_unique<MemoryStore>());
    ASSERT_TRUE(session.engine().loadSceneNow("Ending"));
    ASSERT_TRUE(elsewhere.engine().loadSceneNow("Ending"));
    auto* screen = session.engine().scene()->first<EndScreen>();
    auto* other = elsewhere.engine().scene()->first<EndScreen>();
    screen->backToLevelList();
    EXPECT_TRUE(sessionFlags(session.engine()).openLevelList);
    EXPECT_EQ(std::get<bool>(f->get(*screen)), true);
    EXPECT_EQ(std::get<bool>(f->get(*other)), false);
    ASSERT_TRUE(f->set(*screen, FieldValue(false)));
    EXPECT_FALSE(sessionFlags(session.engine()).openLevelList);
}

}  // namespace
}  // namespace qr
