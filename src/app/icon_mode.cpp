// quadrace --icon FILE [--size WxH]: the game's icon (app/game_icon.h), offscreen into a PNG.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/game_icon.h"
#include "app/game_session.h"
#include "app/gl_window.h"
#include "app/modes.h"
#include "platform/core/engine.h"
#include "platform/core/stop_signal.h"
#include "platform/render/bike_look.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"

namespace qr {

namespace {
constexpr int kDefaultIconSize = 256;
}  // namespace

// Returns 0 once the PNG is written, 1 when drawing or writing fails, 3 when no offscreen window
// opens, or the status for the stop signal. It reads o.icon without a test, so it may only run for
// options where --icon was given.
int runIcon(const Options& o) {
    int w = o.size ? o.size->first : kDefaultIconSize, h = o.size ? o.size->second : kDefaultIconSize;
    std::string error;
    auto window = GlWindow::openOffscreen(w, h, error);
    if (!window) {
        std::fprintf(stderr, "quadrace: cannot draw offscreen: %s\n", error.c_str());
        return 3;
    }
    // Declared outside the block so that it outlives it. The block ends the renderer and then the
    // session while the window they draw in is still there.
    int status = 0;
    {
        auto session = GameSession::withFreshStore();
        Engine& engine = session->engine();
        engine.log().setEchoDebug(false);
        engine.loadSceneNow("Menu");
        // The scene owns the bike and this is a bare pointer, so the scene must stay loaded until
        // drawing is done.
        const BikeLook* bike = engine.scene()->first<BikeLook>();
        Renderer renderer;
        if (!renderer.error().empty() || !bike) {
            std::fprintf(stderr, "quadrace: cannot draw the icon: %s\n",
                         bike ? renderer.error().c_str() : "the menu has no bike to show");
            status = 1;
        } else {
            // One side length is passed, the shorter one: --size 300x200 asks for 200. The success
            // line therefore prints the picture's own size.
            std::optional<Picture> p = drawGameIcon(renderer, *bike, std::min(w, h), error);
            // Tested before the picture, so an interrupted drawing ends with the stop status and
            // not as a failure, and a finished picture is then left unwritten.
            if (stoppedWhile("drawing", "icon")) {
                status = stoppedStatus(stopSignal());
            } else if (!p) {
                std::fprintf(stderr, "quadrace: cannot draw the icon: %s\n", error.c_str());
                status = 1;
            } else if (!writePng(*p, *o.icon, error, stopRequested)) {
                if (stoppedWhile("writing the icon", "icon")) {
                    status = stoppedStatus(stopSignal());
                } else {
                    std::fprintf(stderr, "quadrace: %s\n", error.c_str());
                    status = 1;
                }
            } else {
                std::printf("wrote %s (%dx%d)\n", o.icon->c_str(), p->width, p->height);
            }
        }
    }
    window.reset();
    SDL_Quit();
    return status;
}

}  // namespace qr
