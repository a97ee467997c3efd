// quadrace --icon FILE [--size WxH]: the game's icon, drawn by the game: the first bike of the
// shop on its stand, on a round badge, offscreen into a PNG with a see-through corner.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/game_session.h"
#include "app/gl_window.h"
#include "app/modes.h"
#include "platform/core/engine.h"
#include "platform/render/bike_look.h"
#include "platform/render/gl_api.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"

namespace qr {

namespace {
constexpr int kDefaultIconSize = 256;
// A fixed turn so that every build draws the same icon.
constexpr float kIconTurnSeconds = 0.75f;
// Red, green and blue of the background. The frame is cleared to this colour, and what cutBadge
// leaves of it forms the badge.
constexpr float kBadge[3] = {0.94f, 0.59f, 0.16f};

// Everything outside the badge's circle becomes transparent.
void cutBadge(Picture& p) {
    // Half the shorter side, so the circle fits a picture that is not square: 300x200 gives a
    // radius of 100 around (150, 100), and the strips left and right become transparent.
    const float r = 0.5f * static_cast<float>(std::min(p.width, p.height));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // The cast comes first so that the product is worked out in size_t and not in int.
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            // Measured from the pixel's centre, which keeps the circle symmetric. At 256x256 the
            // corner pixel is at (-127.5, -127.5), about 180 from the middle and beyond the radius
            // of 128, so it is cleared.
            float dx = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(p.width);
            float dy = static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(p.height);
            if (std::sqrt(dx * dx + dy * dy) > r) px[0] = px[1] = px[2] = px[3] = 0;
            else
                px[3] = 255;
        }
}
}  // namespace

// Returns 3 without a window or context, 1 when the drawing or writing fails, and 0 when the PNG
// is written.
int runIcon(const Options& o) {
    int w = o.size ? o.size->first : kDefaultIconSize, h = o.size ? o.size->second : kDefaultIconSize;
    std::string error;
    auto window = GlWindow::openOffscreen(w, h, error);
    if (!window) {
        std::fprintf(stderr, "quadrace: cannot draw offscreen: %s\n", error.c_str());
        return 3;
    }
    // Declared outside the block because the block's end destroys the renderer and the session,
    // which must happen while the window's GL context still exists.
    int status = 0;
    {
        auto session = GameSession::withFreshStore();
        Engine& engine = session->engine();
        engine.log().setEchoDebug(false);
        engine.loadSceneNow("Menu");
        const BikeLook* bike = engine.scene()->first<BikeLook>();
        Renderer renderer;
        if (!renderer.error().empty() || !bike) {
            std::fprintf(stderr, "quadrace: cannot draw the icon: %s\n",
                         bike ? renderer.error().c_str() : "the menu has no bike to show");
            status = 1;
        } else {
            // The drawable can differ in pixels from the size asked for, so the viewport, the
            // drawing and the reading back all use this size.
            int dw = 0, dh = 0;
            window->drawableSize(dw, dh);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, dw, dh);
            glEnable(GL_DEPTH_TEST);
            glClearColor(kBadge[0], kBadge[1], kBadge[2], 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            renderer.drawBikeModel(*bike, dw, dh, kIconTurnSeconds);
            Picture p = readFramebuffer(dw, dh);
            cutBadge(p);
            if (!writePng(p, *o.icon, error)) {
                std::fprintf(stderr, "quadrace: %s\n", error.c_str());
                status = 1;
            } else {
                std::printf("wrote %s (%dx%d)\n", o.icon->c_str(), dw, dh);
            }
        }
    }
    // The window and its context are SDL's, so they go before SDL is shut down.
    window.reset();
    SDL_Quit();
    return status;
}

}  // namespace qr
