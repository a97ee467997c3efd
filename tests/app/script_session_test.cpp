// A script's restart on the real game session.
#include <gtest/gtest.h>

#include "app/game_session.h"
#include "app/script_mode.h"
#include "platform/store/memory_store.h"
#include "state/process_flags.h"

namespace qr {
namespace {

TEST(ScriptSession, RestartReturnsTheGameToProcessStartButKeepsKeys) {
    GameSession session(std::make_unique<MemoryStore>());
    Engine& engine = session.engine();
    engine.log().setEchoErrors(false);
    session.store().setInt("coins", 900);
    ASSERT_TRUE(engine.loadSceneNow("Menu"));
    engine.frame(0.5);
    ProcessFlags::winlose = 1;
    ProcessFlags::EndingBool = true;
    engine.requestQuit();
    engine.openUrl("https://example.org/");
    LocalAds& ads = session.services().ads;
    ads.setVideoReady(true);
    ads.initialise("app");
    ASSERT_FALSE(ads.trace().empty());

    restartSession(session);

    EXPECT_EQ(engine.scene(), nullptr);
    EXPECT_EQ(engine.time().realSinceStart, 0.0);
    EXPECT_EQ(ProcessFlags::winlose, 0);
    EXPECT_FALSE(ProcessFlags::EndingBool);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_TRUE(engine.openedUrls().empty());
    EXPECT_TRUE(ads.trace().empty());
    EXPECT_FALSE(ads.videoReady());
    EXPECT_EQ(session.store().getInt("coins"), 900);
}

}  // namespace
}  // namespace qr
