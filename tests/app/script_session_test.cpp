// A script's restart on the real game session, and two sessions in one process.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_session.h"
#include "app/script_mode.h"
#include "app/script_runner.h"
#include "platform/store/memory_store.h"
#include "state/keys.h"
#include "state/session_flags.h"

namespace qr {
namespace {

// Checks what a restart clears and what it keeps, first by direct calls on one session and then
// through scripts on two sessions living side by side. The first test changes the store, scene,
// clock, flags, quit request, opened addresses and ads, restarts, and expects only the stored
// coins to remain. The second interleaves scripts on two games, so that a value shared between
// them would show up in the wrong one.
TEST(ScriptSession, RestartReturnsTheGameToProcessStartButKeepsKeys) {
    GameSession session(std::make_unique<MemoryStore>());
    Engine& engine = session.engine();
    engine.log().setEchoErrors(false);
    session.store().setInt(saved::kCoins, 900);
    ASSERT_TRUE(engine.loadSceneNow("Menu"));
    // Moves the clock off zero, so that the zero expected after the restart proves a reset.
    engine.frame(0.5);
    SessionFlags& flags = sessionFlags(engine);
    flags.lastRaceOutcome = 1;
    flags.openLevelList = true;
    flags.lastWinBonus = 500;
    engine.requestQuit();
    engine.openUrl("https://example.org/");
    LocalAds& ads = session.services().ads;
    ads.setVideoReady(true);
    ads.initialise("app");
    // Makes sure there is a trace to lose; otherwise the empty trace expected below would prove
    // nothing.
    ASSERT_FALSE(ads.trace().empty());

    restartSession(session);

    // A restart leaves no scene loaded, so the next user of the session has to load one.
    EXPECT_EQ(engine.scene(), nullptr);
    EXPECT_EQ(engine.time().realSinceStart, 0.0);
    // The same value, back to its start: what a component or a command holds stays valid.
    EXPECT_EQ(&sessionFlags(engine), &flags);
    EXPECT_EQ(flags.lastRaceOutcome, 0);
    EXPECT_FALSE(flags.openLevelList);
    EXPECT_EQ(flags.lastWinBonus, 0);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_TRUE(engine.openedUrls().empty());
    EXPECT_TRUE(ads.trace().empty());
    EXPECT_FALSE(ads.videoReady());
    EXPECT_EQ(session.store().getInt(saved::kCoins), 900);
}

// A script on a game of its own, as `--script` runs it.
struct ScriptedGame {
    GameSession session{std::make_unique<MemoryStore>()};
    std::ostringstream out;
    // Built from the session and the stream, so it must stay declared after both: members are
    // initialised in order of declaration.
    script::Context ctx{session.engine(), out};
    ScriptedGame() {
        session.engine().log().setEchoErrors(false);
        session.engine().log().setEchoDebug(false);
        // The callback holds this object's address, so a ScriptedGame must stay where it was built
        // for as long as its context can run a restart.
        ctx.restart = [this](Engine&) { restartSession(session); };
    }
    // Successive calls use the same context and session, so a later script carries on from the
    // scene and flags the earlier one left.
    void play(const char* text) {
        out.str("");
        const script::RunResult r = script::runScriptText(ctx, "game.qs", text, false);
        EXPECT_EQ(r.status, 0) << out.str();
    }
};

TEST(ScriptSession, TwoGamesInOneProcessKeepTheirOwnOutcomeAndLevelListRequest) {
    ScriptedGame won, lost;
    // The flag is set before Ending loads and decides the panel: 1 shows winpanel here, while the
    // other game leaves it at 0 and gets losepanel.
    won.play("set-int onlyone 2\nset-flag winlose 1\nload Ending\nframe 130\nexpect-active endScreen.winpanel true\n");
    lost.play(
        "set-int onlyone 2\nload Ending\nframe 130\nexpect-active endScreen.losepanel true\n"
        "expect-flag winlose 0\n");

    // The press raises EndingBool in this game only. The other game loads its Menu while the
    // request is still waiting here, so a shared flag would open the level list there. The frame
    // played afterwards brings this game to Menu, which opens the level list and clears the flag.
    won.play("press endScreen.RestartButton\nexpect-flag EndingBool true\n");
    lost.play(
        "expect-flag EndingBool false\nload Menu\nexpect-active MenuScreen.MenuScr true\n"
        "expect-active MenuScreen.LevelScr false\n");
    won.play("frame\nexpect-scene Menu\nexpect-active MenuScreen.LevelScr true\nexpect-flag EndingBool false\n");

    // One game's restart clears its own values only.
    lost.play("set-flag winlose 1\nset-flag EndingBool true\n");
    // The other game holds both flags at 1 and true during this restart, and must still hold them
    // afterwards.
    won.play("set-flag winlose 1\nrestart\nexpect-flag winlose 0\nexpect-flag EndingBool false\n");
    lost.play("expect-flag winlose 1\nexpect-flag EndingBool true\n");
}

}  // namespace
}  // namespace qr
