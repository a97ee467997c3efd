// quadrace (no mode option): the game in its window.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/game_icon.h"
#include "app/game_session.h"
#include "app/game_view.h"
#include "app/ghost_files.h"
#include "app/gl_window.h"
#include "app/modes.h"
#include "platform/audio/audio_output.h"
#include "platform/core/printable.h"
#include "platform/core/stop_signal.h"
#include "platform/render/bike_look.h"
#include "platform/store/data_dir.h"
#include "scenes/game_sounds.h"
#include "state/ghost_challenge.h"
#include "state/keys.h"

namespace qr {

namespace {

constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
constexpr double kPacedFrameSeconds = 1.0 / 60.0;
constexpr int kWindowIconSize = 64;

// A video driver that shows nothing on any screen.
bool invisibleDriver(const char* name) {
    return !name || std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0;
}

int demoRaceInstead(const Options& o, const std::string& why) {
    std::fprintf(stderr,
                 "quadrace: no display to open a window on (%s); playing a demo race of level 1 headless instead. "
                 "Modes without a window: --headless --level N, --script FILE, --screenshot FILE.\n",
                 why.c_str());
    Options demo = o;
    demo.headless = true;
    demo.autoplay = true;
    demo.level = 1;
    if (!demo.report) demo.report = "-";
    return runHeadlessRace(demo);
}

std::unique_ptr<GameSession> openSession(const Options& o) {
    std::string dir = resolveDataDir(o.dataDir);
    if (dir.empty()) {
        auto s = GameSession::withFreshStore();
        s->engine().log().error(
            "No data folder could be found (HOME and XDG_DATA_HOME are unset); progress is kept "
            "for this run only.");
        return s;
    }
    return GameSession::withSavedStore(dir, SessionSetup::forPlayer(dir));
}

// Starts the video, events and controllers on a screen someone can see; false with the reason
// (everything shut down again) when there is none.
bool startVideo(std::string& why) {
    // Asking the video drivers with no display named only adds their own noise to the one line.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        why = "DISPLAY and WAYLAND_DISPLAY are not set";
        return false;
    }
    // A stop signal ends the game as its close button does, through the game's own handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The class by which a task bar matches the window with the menu entry (its StartupWMClass).
    setenv("SDL_VIDEO_X11_WMCLASS", QUADRACE_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", QUADRACE_APP_ID, 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        why = SDL_GetError();
        SDL_Quit();
        return false;
    }
    if (invisibleDriver(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        why = "DISPLAY and WAYLAND_DISPLAY lead to no screen";
        return false;
    }
    SDL_InitSubSystem(SDL_INIT_SENSOR);
    return true;
}

std::unique_ptr<GlWindow> openGameWindow(const Options& o, std::string& error) {
    int w = o.size ? o.size->first : kDefaultWidth, h = o.size ? o.size->second : kDefaultHeight;
    return GlWindow::open("Quad Race", w, h, SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0),
                          error);
}

// Vsync; adaptive where the driver has it. False when there is none and the loop paces itself.
bool turnOnVsync() {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    return SDL_GL_GetSwapInterval() != 0;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One session of the game in an open window, from the first menu frame until the player closes
// the window, the game quits or a stop signal comes.
class WindowGame {
public:
    WindowGame(const Options& o, GlWindow& window, bool vsync, std::optional<GhostRun> ghost)
        : window_(window),
          vsync_(vsync),
          session_(openSession(o)),
          view_(engine()),
          audio_(engine(), gameSounds),
          ghost_(std::move(ghost)) {}
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    int run() {
        if (!view_.error().empty()) {
            std::fprintf(stderr, "quadrace: %s\n", view_.error().c_str());
            return 1;
        }
        engine().setDrawHook([this](Engine& e) { draw(e); });
        if (ghost_) {
            // Straight into the race against the friend's ghost, on an open level only.
            if (std::string why = ghostLevelProblem(*ghost_, session_->store()); !why.empty()) {
                std::fprintf(stderr, "quadrace: %s.\n", why.c_str());
                return 2;
            }
            session_->store().setInt(saved::kLevelNumber, ghost_->level);
            ghostChallenge(engine()).run = ghost_;
        }
        engine().loadSceneNow(ghost_ ? "Race" : "Menu");
        showWindowIcon();
        last_ = std::chrono::steady_clock::now();
        while (handleEvents()) {
            const auto start = stepGame();
            if (std::string notice = session_->takeNotice(); !notice.empty()) view_.showNotice(notice);
            present();
            if (drew_ && !vsync_) pace(start);
            if (engine().quitRequested() || stopRequested()) break;
        }
        engine().setDrawHook(nullptr);
        if (std::string lost = session_->saveBeforeExit(); !lost.empty())
            std::fprintf(stderr, "quadrace: %s\n", printable(lost).c_str());
        return 0;
    }

private:
    Engine& engine() { return session_->engine(); }

    // The task bar's picture of the window: the installed icon, drawn the same way.
    void showWindowIcon() {
        const BikeLook* bike = engine().scene() ? engine().scene()->first<BikeLook>() : nullptr;
        std::string error = "the menu has no bike to show";
        std::optional<Picture> icon =
            bike ? drawGameIcon(view_.renderer(), *bike, kWindowIconSize, error) : std::nullopt;
        SDL_Surface* surface = icon ? SDL_CreateRGBSurfaceWithFormatFrom(icon->rgba.data(), icon->width, icon->height,
                                                                         32, icon->width * 4, SDL_PIXELFORMAT_RGBA32)
                                    : nullptr;
        if (!surface) {
            engine().log().error("The window has no icon: " + (icon ? std::string(SDL_GetError()) : error));
            return;
        }
        SDL_SetWindowIcon(window_.window(), surface);
        SDL_FreeSurface(surface);
    }

    // The engine's draw step: sound always, the picture unless the window is minimised.
    void draw(Engine& e) {
        audio_.update(e, view_.uiClicks());
        if (minimised_) return;
        int dw = 0, dh = 0;
        window_.drawableSize(dw, dh);
        view_.draw(dw, dh, frameSeconds_);
        drew_ = true;
    }

    // The window's events to the view; false once the window is closed.
    bool handleEvents() {
        SDL_Event ev;
        int ww = 0, wh = 0;
        window_.windowSize(ww, wh);
        bool running = true;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) running = false;
            else if (ev.type == SDL_WINDOWEVENT)
                followMinimised(ev.window.event);
            view_.handleEvent(ev, ww, wh);
        }
        return running;
    }

    void followMinimised(Uint8 event) {
        if (event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_HIDDEN) minimised_ = true;
        else if (event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SHOWN ||
                 event == SDL_WINDOWEVENT_EXPOSED)
            minimised_ = false;
    }

    // One engine frame of the real time since the last one; returns when it started.
    std::chrono::steady_clock::time_point stepGame() {
        view_.updateInput();
        const auto now = std::chrono::steady_clock::now();
        frameSeconds_ = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        drew_ = false;
        engine().frame(frameSeconds_);
        view_.setFrameCpuMs(millisecondsSince(now) - (drew_ ? view_.lastDrawMs() : 0.0));
        return now;
    }

    void present() {
        if (!drew_) {
            SDL_Delay(30);  // minimised: keep the game going without spinning
            return;
        }
        const auto swapStart = std::chrono::steady_clock::now();
        window_.swap();
        view_.setSwapMs(millisecondsSince(swapStart));
    }

    // Without vsync: no faster than the paced frame rate.
    static void pace(std::chrono::steady_clock::time_point start) {
        double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (spent < kPacedFrameSeconds) SDL_Delay(static_cast<Uint32>((kPacedFrameSeconds - spent) * 1000));
    }

    GlWindow& window_;
    const bool vsync_;
    std::unique_ptr<GameSession> session_;
    GameView view_;
    AudioOutput audio_;
    std::optional<GhostRun> ghost_;  // a friend's, raced at once
    bool minimised_ = false;
    bool drew_ = false;
    float frameSeconds_ = 1.0f / 60.0f;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace

int runWindow(const Options& o) {
    std::string why;
    std::optional<GhostRun> ghost;
    if (o.ghost && !(ghost = loadGhostArgument(*o.ghost, why))) {
        std::fprintf(stderr, "quadrace: %s.\n", why.c_str());
        return 2;
    }
    if (!startVideo(why)) return demoRaceInstead(o, why);
    auto window = openGameWindow(o, why);
    if (!window) {
        SDL_Quit();
        return demoRaceInstead(o, why);
    }
    const bool vsync = turnOnVsync();
    int status = WindowGame(o, *window, vsync, std::move(ghost)).run();
    window.reset();
    SDL_Quit();
    return status;
}

}  // namespace qr
