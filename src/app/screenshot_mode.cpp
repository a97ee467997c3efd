// quadrace --screenshot FILE [--scene Menu|Race|Ending] [--level N] [--at SECONDS] [--size WxH]:
// builds the scene on a fresh installation, runs it to the given game time (the computer drives
// the player's bike in a race; the results follow a race it drove) and draws one frame offscreen
// into a PNG. With --setup SCRIPT instead of --scene a scenario script sets the game up (keys,
// scenes, presses) and the picture shows where it ends; a failed check writes no picture.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <epoxy/gl.h>

#include "app/game_session.h"
#include "app/game_view.h"
#include "app/gl_window.h"
#include "app/headless_race.h"
#include "app/modes.h"
#include "app/script_mode.h"
#include "app/script_runner.h"
#include "platform/core/stop_signal.h"
#include "platform/render/screenshot.h"
#include "platform/vehicle/computer_driver.h"
#include "race/autopilot.h"
#include "state/keys.h"
#include "state/race_entry.h"

namespace qr {

namespace {
constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
constexpr double kStep = 1.0 / 60.0;
// A race that has not ended by then (a stuck bike) is shown as it stands.
constexpr double kRaceLimitSeconds = 400.0;

double defaultSeconds(const std::string& scene) { return scene == "Race" ? 8.0 : 3.0; }
}  // namespace

int runScreenshot(const Options& o) {
    const std::string scene = o.scene.value_or("Menu");
    int w = o.size ? o.size->first : kDefaultWidth, h = o.size ? o.size->second : kDefaultHeight;
    std::string error;
    auto window = GlWindow::openOffscreen(w, h, error);
    if (!window) {
        std::fprintf(stderr, "quadrace: cannot draw offscreen: %s\n", error.c_str());
        return 3;
    }
    int status = 0;
    {
        auto session = GameSession::withFreshStore();
        Engine& engine = session->engine();
        engine.log().setEchoDebug(false);
        // A returning player's game: past the first-launch hints and the first race's instructions,
        // with music on, so the picture shows the screen itself.
        KeyStore& store = engine.store();
        store.setInt(saved::kMenuLoads, 2);
        store.setInt(saved::kInstructionsSeen, 1);
        store.setInt(saved::kMusicOn, 1);
        if (o.level) raceEntry(engine).level = *o.level;
        GameView view(engine);
        double start = 0;
        if (!view.error().empty()) {
            std::fprintf(stderr, "quadrace: %s\n", view.error().c_str());
            status = 1;
        } else {
            if (o.setup) {
                script::Context ctx(engine, std::cout);
                ctx.restart = [&session](Engine&) { restartSession(*session); };
                status = script::runScriptFile(ctx, *o.setup, false).status;
            } else if (scene == "Ending" && !stopRequested()) {
                // Results of a real race: the computer drives the player's bike to the end first.
                RaceRunSettings race;
                race.level = o.level.value_or(1);
                race.autoplay = true;
                race.giveUpAfter = kRaceLimitSeconds;
                runRace(engine, race);
            } else if (scene == "Race") {
                engine.loadSceneNow(scene);
                setAutopilot(*engine.scene(), true);
            }
            if (!o.setup && engine.sceneName() != scene) engine.loadSceneNow(scene);
            start = engine.time().gameTime;
            const double until = start + o.at.value_or(o.setup ? 0.0 : defaultSeconds(scene));
            // Game time only moves on while the scene is not paused; the real-time limit ends a
            // scene whose clock stands still.
            for (int frames = 0; engine.time().gameTime < until &&
                                 frames < static_cast<int>((until - start + 30) / kStep) && !stopRequested();
                 ++frames) {
                engine.frame(kStep);
            }
            if (stopRequested()) {
                std::fprintf(stderr, "quadrace: stopped by signal %d before drawing; no picture written.\n",
                             stopSignal());
                status = stoppedStatus(stopSignal());
            }
        }
        if (status == 0) {
            int dw = 0, dh = 0;
            window->drawableSize(dw, dh);
            view.draw(dw, dh, static_cast<float>(kStep));
            Picture p;
            if (!stoppedWhile("drawing", "picture")) p = readFramebuffer(dw, dh);
            if (stoppedWhile("drawing", "picture")) {
                status = stoppedStatus(stopSignal());
            } else if (GLenum gl = glGetError(); gl != GL_NO_ERROR) {
                // A pass that raised an OpenGL error drew wrongly or not at all: say so, not "wrote".
                std::fprintf(stderr, "quadrace: drawing the %s scene raised OpenGL error 0x%04x\n",
                             engine.sceneName().c_str(), gl);
                status = 1;
            } else if (!writePng(p, *o.screenshot, error, stopRequested)) {
                if (stoppedWhile("writing the picture", "picture")) {
                    status = stoppedStatus(stopSignal());
                } else {
                    std::fprintf(stderr, "quadrace: %s\n", error.c_str());
                    status = 1;
                }
            } else {
                std::printf("wrote %s (%dx%d, scene %s at %.1f s of its game time)\n", o.screenshot->c_str(), dw, dh,
                            engine.sceneName().c_str(), engine.time().gameTime - start);
            }
        }
    }
    window.reset();
    SDL_Quit();
    return status;
}

}  // namespace qr
