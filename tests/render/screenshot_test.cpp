// Each scene drawn offscreen by the real executable: a picture of the asked size that is not blank.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/screenshot.h"

namespace {

// Drives the built game from outside, through the shell, and judges it by its exit status, its
// printed text and the files it leaves. The tests build an argument string, pass it to run() and
// read the Finished it returns. Those that expect a picture then look at the PNG on disk, so they
// delete any old one before the run. Exit status 3 means no OpenGL context could be made and skips
// the test instead of failing it.
struct Finished {
    int status = -1;
    std::string output;
};

// The arguments are pasted into a shell command as they stand, so callers put quotes around paths
// and may add redirections. Error output is merged into the same text. The status stays -1 when
// the shell can't be started.
Finished run(const std::string& args) {
    std::string cmd = std::string("'") + QUADRACE_BIN + "' " + args + " 2>&1";
    Finished r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    // Called only after reading to the end of the output, since pclose closes the pipe and a game
    // still printing could be killed by it.
    int raw = pclose(p);
    // A game ended by a signal gives -1, which matches no status expected here.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

struct Shot {
    const char* scene;
    int width, height;
    double at;
};

TEST(Screenshot, EverySceneDrawsAPictureOfTheAskedSize) {
    namespace fs = std::filesystem;
    const Shot shots[] = {{"Menu", 480, 270, 1.0}, {"Race", 400, 300, 5.0}, {"Ending", 320, 240, 3.0}};
    for (const Shot& s : shots) {
        fs::path file = fs::path(::testing::TempDir()) / (std::string("shot_") + s.scene + ".png");
        fs::remove(file);
        Finished r = run("--screenshot '" + file.string() + "' --scene " + s.scene + " --level 2 --at " +
                         std::to_string(s.at) + " --size " + std::to_string(s.width) + "x" + std::to_string(s.height));
        if (r.status == 3) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << r.output;
        ASSERT_EQ(r.status, 0) << r.output;
        // A fresh game played by the computer has nothing to complain about.
        EXPECT_EQ(r.output.find("error:"), std::string::npos) << s.scene << ": " << r.output.substr(0, 2000);
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
        ASSERT_NE(data, nullptr) << s.scene;
        // The 4 passed to stbi_load forces four bytes a pixel whatever n reports, so 480x270
        // copies 518,400 bytes. The copy must come before the free.
        qr::Picture p{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
        stbi_image_free(data);
        EXPECT_EQ(w, s.width) << s.scene;
        EXPECT_EQ(h, s.height) << s.scene;
        // Sky, ground and widgets: far more than a cleared screen's single colour.
        EXPECT_GT(qr::distinctColours(p), 40) << s.scene;
    }
}

TEST(Screenshot, AnUnknownSceneIsRefusedClearly) {
    Finished r = run("--screenshot /dev/null --scene Garage");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("Menu, Race or Ending"), std::string::npos) << r.output;
}

// A scenario script sets the screen up; the picture is written only when its checks held.
TEST(Screenshot, AScriptSetsUpThePictureAndAFailedCheckWritesNone) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "shot_scripts";
    fs::create_directories(dir);
    struct Case {
        const char* name;
        const char* script;
        int status;
    };
    // Both scripts make the same check; the second leaves out the press that opens the level
    // screen, so its check fails.
    const Case cases[] = {
        {"levels", "load Menu\npress MenuControls.LevelsBtn\nexpect-active MenuScreen.LevelScr true\n", 0},
        {"failed", "load Menu\nexpect-active MenuScreen.LevelScr true\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = dir / (std::string(c.name) + ".qs"), file = dir / (std::string(c.name) + ".png");
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(c.script, f);
        // Closing flushes the script to disk before the game reads it.
        std::fclose(f);
        fs::remove(file);
        Finished r = run("--screenshot '" + file.string() + "' --setup '" + script.string() + "' --size 320x180");
        if (r.status == 3) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << r.output;
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_EQ(fs::exists(file), c.status == 0) << r.output;
    }
    EXPECT_EQ(run("--screenshot /dev/null --setup x.qs --scene Menu").status, 2);
}

TEST(WindowMode, WithoutADisplayItSaysSoAndNamesTheHeadlessModes) {
    // Only meaningful where no display is reachable from the test's environment.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    // The empty standard input keeps the game from waiting on a terminal.
    Finished r = run("--data-dir '" + ::testing::TempDir() + "/nodisplay' </dev/null");
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    for (const char* mode : {"--headless", "--script", "--screenshot"})
        EXPECT_NE(r.output.find(mode), std::string::npos) << mode;
}

}  // namespace
