// quadrace (no mode option): the game in its window.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/game_session.h"
#include "app/game_view.h"
#include "app/gl_window.h"
#include "app/modes.h"
#include "platform/audio/audio_output.h"
#include "platform/core/stop_signal.h"
#include "platform/store/data_dir.h"

namespace qr {

namespace {

constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
constexpr double kPacedFrameSeconds = 1.0 / 60.0;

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

}  // namespace

int runWindow(const Options& o) {
    // Asking the video drivers with no display named only adds their own noise to the one line.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return demoRaceInstead(o, "DISPLAY and WAYLAND_DISPLAY are not set");
    // A stop signal ends the game as its close button does, through the game's own handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::string why = SDL_GetError();
        SDL_Quit();
        return demoRaceInstead(o, why);
    }
    if (invisibleDriver(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        return demoRaceInstead(o, "DISPLAY and WAYLAND_DISPLAY lead to no screen");
    }
    SDL_InitSubSystem(SDL_INIT_SENSOR);
    int w = o.size ? o.size->first : kDefaultWidth, h = o.size ? o.size->second : kDefaultHeight;
    std::string error;
    auto window = GlWindow::open("Quad Race", w, h,
                                 SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0), error);
    if (!window) {
        SDL_Quit();
        return demoRaceInstead(o, error);
    }
    // Vsync; adaptive where the driver has it. Without it the loop paces itself.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    const bool vsync = SDL_GL_GetSwapInterval() != 0;

    int status = 0;
    {
        std::unique_ptr<GameSession> session = openSession(o);
        Engine& engine = session->engine();
        GameView view(engine);
        if (!view.error().empty()) {
            std::fprintf(stderr, "quadrace: %s\n", view.error().c_str());
            status = 1;
        }
        AudioOutput audio(engine);
        bool minimised = false, drew = false;
        float frameSeconds = 1.0f / 60.0f;
        engine.setDrawHook([&](Engine& e) {
            audio.update(e, view.uiClicks());
            if (minimised) return;
            int dw = 0, dh = 0;
            window->drawableSize(dw, dh);
            view.draw(dw, dh, frameSeconds);
            drew = true;
        });
        engine.loadSceneNow("Menu");
        auto last = std::chrono::steady_clock::now();
        bool running = status == 0;
        while (running) {
            SDL_Event ev;
            int ww = 0, wh = 0;
            window->windowSize(ww, wh);
            while (SDL_PollEvent(&ev)) {
                if (ev.type == SDL_QUIT) running = false;
                else if (ev.type == SDL_WINDOWEVENT) {
                    if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN)
                        minimised = true;
                    else if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                             ev.window.event == SDL_WINDOWEVENT_EXPOSED)
                        minimised = false;
                }
                view.handleEvent(ev, ww, wh);
            }
            if (!running) break;
            view.updateInput();
            auto now = std::chrono::steady_clock::now();
            frameSeconds = std::chrono::duration<float>(now - last).count();
            last = now;
            drew = false;
            engine.frame(frameSeconds);
            double frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count();
            view.setFrameCpuMs(frameMs - (drew ? view.lastDrawMs() : 0.0));
            if (drew) {
                const auto swapStart = std::chrono::steady_clock::now();
                window->swap();
                view.setSwapMs(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - swapStart).count());
            } else
                SDL_Delay(30);  // minimised: keep the game going without spinning
            if (drew && !vsync) {
                double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
                if (spent < kPacedFrameSeconds) SDL_Delay(static_cast<Uint32>((kPacedFrameSeconds - spent) * 1000));
            }
            if (engine.quitRequested() || stopRequested()) running = false;
        }
        engine.setDrawHook(nullptr);
    }
    window.reset();
    SDL_Quit();
    return status;
}

}  // namespace qr
