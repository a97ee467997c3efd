// The windowed game on a virtual X display: it opens on the menu and closes cleanly when asked.
// Skipped where xvfb-run (or, for the class and icon, xprop and xwininfo) is not installed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The shell script under xvfb-run; the libraries preloaded for the game (the sanitizer build's)
// are not the virtual display's.
int runOnVirtualDisplay(const fs::path& script) {
    std::string cmd = std::string("QR_GAME_PRELOAD=\"${LD_PRELOAD:-}\" env -u LD_PRELOAD -u SDL_VIDEODRIVER ") +
                      "xvfb-run -a -s '-screen 0 1280x720x24' sh '" + script.string() + "' >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WindowedGame, OpensOnTheMenuAndQuitsCleanlyWhenAskedToStop) {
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
    int raw = runOnVirtualDisplay(script);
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

// A task bar matches the window with the menu entry by its class, and shows the window's icon.
TEST(WindowedGame, HasTheMenuEntrysClassAndAnIcon) {
    if (std::system(
            "command -v xvfb-run >/dev/null && command -v xprop >/dev/null && command -v xwininfo >/dev/null") != 0)
        GTEST_SKIP() << "xvfb-run, xprop or xwininfo is not installed";
    const std::string entry = fileText(fs::path(QUADRACE_SOURCE_DIR) / "packaging" / QUADRACE_APP_ID ".desktop");
    const std::string wmClassLine = "StartupWMClass=";
    const auto at = entry.find(wmClassLine);
    ASSERT_NE(at, std::string::npos) << "the desktop entry has no StartupWMClass";
    const std::string wmClass = entry.substr(at + wmClassLine.size(), entry.find('\n', at) - at - wmClassLine.size());

    fs::path data = fs::path(::testing::TempDir()) / "window-class";
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path script = data / "look.sh", seen = data / "window.txt";
    // Looks until the window carries an icon (or a minute has gone), then closes the game.
    std::ofstream(script) << "timeout --preserve-status -k 5 60 env LD_PRELOAD=\"$QR_GAME_PRELOAD\" '" << QUADRACE_BIN
                          << "' --data-dir '" << data.string() << "' & pid=$!\n"
                          << "for i in $(seq 600); do\n"
                          << "  id=$(xwininfo -root -children | awk '/\"Quad Race\"/ {print $1; exit}')\n"
                          << "  [ -n \"$id\" ] && xprop -id \"$id\" WM_CLASS _NET_WM_ICON >'" << seen.string()
                          << "' 2>/dev/null && grep -q 'Icon (' '" << seen.string() << "' && break\n"
                          << "  sleep 0.1\n"
                          << "done\n"
                          << "kill -TERM $pid; wait $pid\n";
    int raw = runOnVirtualDisplay(script);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const std::string props = fileText(seen);
    EXPECT_NE(props.find("WM_CLASS(STRING) = \"" + wmClass + "\", \"" + wmClass + "\""), std::string::npos) << props;
    EXPECT_NE(props.find("Icon (64 x 64)"), std::string::npos) << props.substr(0, 300);
}

}  // namespace
