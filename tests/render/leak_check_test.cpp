// The sanitizer build's leak checker with the graphics stack's suppressions: a window drawn and
// closed leaves no report of its own, and a leak of the game's made meanwhile is still reported.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/game_view.h"
#include "app/gl_window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace qr {
namespace {

#if defined(__SANITIZE_ADDRESS__)
void* volatile gKept = nullptr;

// In a child: draws a race frame, closes everything, then asks the leak checker. The status is
// 10 when no leak was found, 11 when one was, 12 without an offscreen context.
int drawThenCheck(bool leakSomething) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 12;
    {
        auto window = GlWindow::open("test", 320, 240, SDL_WINDOW_HIDDEN, error);
        if (!window) return 12;
        auto session = GameSession::withFreshStore();
        session->engine().log().setEchoDebug(false);
        GameView view(session->engine());
        session->engine().loadSceneNow("Race");
        session->engine().frame(1.0 / 60);
        view.draw(320, 240, 1.0f / 60);
        // Made while the window is open, the way a renderer's forgotten buffer would be.
        if (leakSomething) gKept = new char[4096];
    }
    gKept = nullptr;
    SDL_Quit();
    return __lsan_do_recoverable_leak_check() ? 11 : 10;
}

int inChild(bool leak) {
    pid_t pid = fork();
    if (pid == 0) _exit(drawThenCheck(leak));
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

TEST(LeakCheck, TheGraphicsStackIsQuietAndTheGamesLeaksAreFound) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the sanitizer build checks for leaks";
#else
    const int clean = inChild(false);
    if (clean == 12) GTEST_SKIP() << "no offscreen OpenGL context";
    EXPECT_EQ(clean, 10) << "a window drawn and closed was reported as leaking";
    EXPECT_EQ(inChild(true), 11) << "a leak made while drawing was not reported";
#endif
}

}  // namespace
}  // namespace qr
