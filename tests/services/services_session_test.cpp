// The services as one running game sets them up: a broken configuration switches ads and links
// off without stopping the game, and the quit event is on disk before the game closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/game_session.h"
#include "platform/store/memory_store.h"
#include "results/results_table.h"
#include "services/rating_controls.h"
#include "state/keys.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

// The folder is emptied on entry as well, because a run that was cut short leaves its files
// behind. The name is fixed, so tests that run at the same time need different ones.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name) : path(fs::temp_directory_path() / name) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Points the user configuration folder elsewhere for one test.
struct UserConfigHome {
    std::string old;
    // Tells a variable that was unset from one that was set but empty, so that each is put back as
    // it was.
    bool had;
    explicit UserConfigHome(const fs::path& dir) {
        const char* v = std::getenv("XDG_CONFIG_HOME");
        had = v != nullptr;
        // The text is copied before setenv is called, since the pointer from getenv may not
        // survive a change to the variable.
        if (had) old = v;
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    ~UserConfigHome() {
        if (had) setenv("XDG_CONFIG_HOME", old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
};

TEST(ServicesSession, BrokenUserConfigTurnsAdsAndLinksOffAndTheGameRunsOn) {
    TempDir dir("qr-session-badconfig");
    fs::create_directories(dir.path / "quadrace");
    // The unknown key is on the third line, which is where the ":3:" in the expected message comes
    // from. The temporary stream closes at the end of this statement, so the text is on disk
    // before the session reads it.
    std::ofstream(dir.path / "quadrace" / "quadrace.toml") << "[ads]\napp_id = \"mine\"\nfavourite = 3\n";
    // Declared after the folder, so the variable is restored before the folder is removed, and
    // before the session, which reads the configuration as it is built.
    UserConfigHome home(dir.path);
    SessionSetup setup;
    setup.readUserConfig = true;
    GameSession session(std::make_unique<MemoryStore>(), setup);
    Engine& e = session.engine();
    e.log().setEchoErrors(false);
    const std::string file = (dir.path / "quadrace" / "quadrace.toml").string();
    EXPECT_TRUE(e.log().hasError(file + ":3: unknown key 'ads.favourite'; ads and web links are switched off."));

    // First place multiplies by 5 and the time is 10 s, so the results pay 5 * 10 = 50 coins.
    session.store().setInt(saved::kPlayerPosition, 1);
    session.store().setFloat(saved::kPlayerTime, 10);
    // A video is ready, so the refusal to double the coins below comes from the configuration and
    // not from the lack of an ad.
    session.services().ads.setVideoReady(true);
    ASSERT_TRUE(e.loadSceneNow("Ending"));
    auto* stats = e.scene()->first<ResultsTable>();
    for (int i = 0; i < 130; ++i) e.frame(1.0 / 60);
    EXPECT_EQ(session.store().getInt(saved::kCoins), 50);
    stats->doubleCoins();
    EXPECT_EQ(session.store().getInt(saved::kCoins), 50);
    EXPECT_TRUE(session.services().ads.trace().empty());

    auto* rate = e.scene()->first<RatingControls>();
    rate->openStorePage();
    rate->openPrivacyPolicy();
    rate->openOtherGame(0);
    EXPECT_TRUE(e.openedUrls().empty());
    EXPECT_TRUE(e.log().hasError("The store page has no web address in the configuration; nothing was opened."));
    // The rating event still goes out: analytics does not depend on the file.
    ASSERT_FALSE(session.services().analytics.events().empty());
    EXPECT_EQ(session.services().analytics.events().back().name, "RateUs");
}

TEST(ServicesSession, QuitEventIsInTheLogFileWhenTheQuitIsRequested) {
    TempDir dir("qr-session-quit");
    SessionSetup setup;
    setup.dataDir = dir.path;
    GameSession session(std::make_unique<MemoryStore>(), setup);
    Engine& e = session.engine();
    session.store().setInt(saved::kHighestUnlockedLevel, 3);
    ASSERT_TRUE(e.loadSceneNow("Ending"));
    // Two frames of 0.6 s make 1.2 s, or 0.02 of a minute, the time expected in the event.
    e.frame(0.6);
    e.input().backHeld = true;
    e.frame(0.6);
    auto* rate = e.scene()->first<RatingControls>();
    ASSERT_TRUE(rate->quitButton->click());
    EXPECT_TRUE(e.quitRequested());
    // The session is still alive here, so the line must have been written at the quit and not when
    // the session is destroyed.
    std::ifstream in(dir.path / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("\"name\":\"Quit\""), std::string::npos) << line;
    // The doubled backslash matches the two characters \t that stand for a tab inside JSON text.
    EXPECT_NE(line.find("\"Time : \":\"0.02\\tlevel : 3\""), std::string::npos) << line;
}

}  // namespace
}  // namespace qr
