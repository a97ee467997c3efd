// The windowed game on a virtual X display: it opens on the menu and closes cleanly when asked.
// Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(WindowedGame, OpensOnTheMenuAndQuitsCleanlyWhenAskedToStop) {
    namespace fs = std::filesystem;
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path data = fs::path(::testing::TempDir()) / "windowed";
    fs::remove_all(data);
    // The termination signal closes the game as the window's close button does. It is sent once the
    // saved store exists and the menu has had time to start, however slow the machine.
    fs::create_directories(data);
    const fs::path script = data / "play.sh";
    // The time limit only guards against a game that does not stop.
    // Libraries preloaded for the game (the sanitizer build's) are not the virtual display's.
    std::ofstream(script) << "timeout --preserve-status -k 5 60 env LD_PRELOAD=\"$QR_GAME_PRELOAD\" '" << QUADRACE_BIN
                          << "' --data-dir '" << data.string() << "' & pid=$!\n"
                          << "for i in $(seq 300); do [ -f '" << (data / "prefs.db").string()
                          << "' ] && break; sleep 0.1; done\n"
                          << "sleep 2; kill -TERM $pid; wait $pid\n";
    std::string cmd = std::string("QR_GAME_PRELOAD=\"${LD_PRELOAD:-}\" env -u LD_PRELOAD -u SDL_VIDEODRIVER ") +
                      "xvfb-run -a -s '-screen 0 1280x720x24' sh '" + script.string() + "' >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    // The menu ran: its first-launch step saved the player's first visit.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'onlyone'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
