// What the page's scripts and tests ask the running game: a scenario script played in the page,
// where a widget or a drive control is on the screen, and how the player's bike steers.
#include <emscripten.h>

#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>

#include "app/script_mode.h"
#include "app/script_parser.h"
#include "app/script_resolver.h"
#include "app/script_runner.h"
#include "app/web/page.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/touch_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/keys.h"

namespace qr::web {

namespace {

// A rectangle of the layout (drawing pixels) in the page's CSS pixels, as "x y width height".
const char* cssRect(const ScreenRect& r) {
    static std::string answer;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    page->window->windowSize(ww, wh);
    page->window->drawableSize(dw, dh);
    if (dw <= 0 || dh <= 0) return "";
    const float sx = static_cast<float>(ww) / static_cast<float>(dw),
                sy = static_cast<float>(wh) / static_cast<float>(dh);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g %g %g %g", r.x * sx, r.y * sy, r.w * sx, r.h * sy);
    answer = buf;
    return answer.c_str();
}

}  // namespace

}  // namespace qr::web

using qr::web::page;

extern "C" {

// Plays the script `text` against the running game (its real saves) and returns its transcript,
// which ends with "N passed, M failed". Frames run without drawing, as fast as they can. With
// `fresh` the game starts over as a fresh installation first: every saved key goes, the game
// restarts with no scene, as a script run without a data folder begins.
EMSCRIPTEN_KEEPALIVE const char* qr_run_script(const char* text, int keepGoing, int fresh) {
    static std::string transcript;
    using namespace qr;
    if (!page) return "the game has not started\n0 passed, 0 failed\n";
    std::ostringstream out;
    Engine& engine = page->engine();
    engine.setDrawHook(nullptr);
    if (fresh) {
        page->session->store().removeAll();
        restartSession(*page->session);
    }
    script::Context ctx(engine, out);
    ctx.restart = [](Engine&) { restartSession(*page->session); };
    script::runScriptText(ctx, "page", text ? text : "", keepGoing != 0);
    page->installDrawHook();
    if (!engine.scene()) engine.loadSceneNow("Menu");  // the page always shows a scene
    page->saveIfChanged();
    transcript = out.str();
    return transcript.c_str();
}

// Where the widget that the script reference `ref` names is on the page, as "x y width height" in
// CSS pixels; empty when it is not laid out (or the reference names nothing). For tests that
// touch the page as a player would.
EMSCRIPTEN_KEEPALIVE const char* qr_widget_rect(const char* ref) {
    using namespace qr;
    if (!page || !ref) return "";
    std::string error;
    auto parsed = script::parseReference(ref, error);
    if (!parsed) return "";
    const Component* widget = nullptr;
    const SceneObject* object = nullptr;
    try {
        script::Target t = script::resolve(page->engine(), *parsed);
        widget = t.component();
        object = &t.object();
    } catch (const script::ResolveError&) {
        return "";
    }
    for (const UiElement& e : page->view->uiFrame().elements)
        if (widget ? e.widget == widget : e.object == object) return web::cssRect(e.rect);
    return "";
}

// Where drive control `control` (gas 0, brake 1, nitro 2, left 3, right 4; the wheel or stick 5)
// of the current touch layout is, as qr_widget_rect gives it.
EMSCRIPTEN_KEEPALIVE const char* qr_drive_control_rect(int control) {
    using namespace qr;
    if (!page) return "";
    const TouchGeometry g = page->view->driveGeometry();
    const ScreenRect rects[] = {
        g.gas,  g.brake, g.nitro,
        g.left, g.right, {g.wheelX - g.wheelRadius, g.wheelY - g.wheelRadius, 2 * g.wheelRadius, 2 * g.wheelRadius}};
    if (control < 0 || control >= static_cast<int>(std::size(rects))) return "";
    return web::cssRect(rects[control]);
}

// The steering on the player's bike at the last physics step (-1 left .. 1 right); 0 without one.
EMSCRIPTEN_KEEPALIVE double qr_player_steer() {
    using namespace qr;
    if (!page || !page->engine().scene()) return 0;
    SceneObject* player = page->engine().scene()->findActiveByTag(tags::kPlayer);
    auto* controller = player ? player->find<VehicleController>() : nullptr;
    return controller ? controller->appliedSteer() : 0;
}

}  // extern "C"
