// The game in a web page. The browser calls one frame at a time (no loop of our own), saves live
// in /data, which the page keeps in IndexedDB, and the page can play a scenario script against
// the running game (qr_run_script).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "app/game_view.h"
#include "app/gl_window.h"
#include "app/script_mode.h"
#include "app/script_parser.h"
#include "app/script_resolver.h"
#include "app/script_runner.h"
#include "platform/audio/audio_output.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/vehicle/vehicle_controller.h"

namespace qr {

namespace {

constexpr const char* kDataDir = "/data";

// Files of the data folder as last handed to the browser's storage: time and size of each.
using FileStamps = std::map<std::string, std::pair<long long, long long>>;

FileStamps stampData() {
    namespace fs = std::filesystem;
    FileStamps out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kDataDir, ec)) {
        std::error_code ec2;
        auto t = e.last_write_time(ec2).time_since_epoch().count();
        auto n = e.is_regular_file(ec2) ? static_cast<long long>(e.file_size(ec2)) : -1;
        out[e.path().filename().string()] = {static_cast<long long>(t), n};
    }
    return out;
}

struct Page {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameView> view;
    std::unique_ptr<AudioOutput> audio;
    FileStamps saved;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    float frameSeconds = 1.0f / 60.0f;
    bool drew = false, shownFirstFrame = false, hidden = false;
    double frameMsSum = 0;
    int frameCount = 0;
    bool iosAxes = false;

    Engine& engine() { return session->engine(); }

    void saveIfChanged() {
        FileStamps now = stampData();
        if (now == saved) return;
        saved = std::move(now);
        EM_ASM({ Module.qrSave(); });
    }

    // The canvas fills the page; the window follows its size in CSS pixels.
    void followCanvasSize() {
        double cw = 0, ch = 0;
        if (emscripten_get_element_css_size("#canvas", &cw, &ch) != EMSCRIPTEN_RESULT_SUCCESS || cw < 1 || ch < 1) return;
        int ww = 0, wh = 0;
        window->windowSize(ww, wh);
        if (ww != static_cast<int>(cw) || wh != static_cast<int>(ch))
            SDL_SetWindowSize(window->window(), static_cast<int>(cw), static_cast<int>(ch));
    }

    void frame() {
        followCanvasSize();
        int ww = 0, wh = 0;
        window->windowSize(ww, wh);
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) view->handleEvent(ev, ww, wh);
        view->updateInput();
        auto now = std::chrono::steady_clock::now();
        // A tab in the background gets no frames: the time away is not raced through at once.
        frameSeconds = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
        last = now;
        drew = false;
        engine().frame(frameSeconds);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count();
        view->setFrameCpuMs(ms - (drew ? view->lastDrawMs() : 0.0));
        frameMsSum += ms;
        if (++frameCount == 30) {
            EM_ASM({ Module.qrFrameMs = $0; }, frameMsSum / frameCount);
            frameMsSum = 0, frameCount = 0;
        }
        if (drew && !shownFirstFrame) {
            shownFirstFrame = true;
            EM_ASM({ if (Module.qrFirstFrame) Module.qrFirstFrame(); });
        }
        saveIfChanged();
    }

    void installDrawHook() {
        engine().setDrawHook([this](Engine& e) {
            audio->update(e, view->uiClicks());
            int dw = 0, dh = 0;
            window->drawableSize(dw, dh);
            view->draw(dw, dh, frameSeconds);
            drew = true;
        });
    }
};

Page* page = nullptr;

void onFrame(void*) { page->frame(); }

// Gravity from the device's motion, turned into the axes of a device in its first landscape
// orientation, which the tilt layout reads.
EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    // This emscripten leaves supportedFields unset; a missing value arrives as NaN.
    if (std::isnan(e->accelerationIncludingGravityX) || std::isnan(e->accelerationIncludingGravityY) ||
        std::isnan(e->accelerationIncludingGravityZ))
        return EM_FALSE;
    float x = static_cast<float>(e->accelerationIncludingGravityX), y = static_cast<float>(e->accelerationIncludingGravityY),
          z = static_cast<float>(e->accelerationIncludingGravityZ);
    if (page->iosAxes) x = -x, y = -y, z = -z;  // the other sign convention
    EmscriptenOrientationChangeEvent o{};
    if (emscripten_get_orientation_status(&o) == EMSCRIPTEN_RESULT_SUCCESS &&
        o.orientationIndex == EMSCRIPTEN_ORIENTATION_LANDSCAPE_SECONDARY)
        x = -x, y = -y;
    page->view->feedGravity(x, y, z);
    return EM_FALSE;
}

}  // namespace

}  // namespace qr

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
    static std::string answer;
    using namespace qr;
    answer.clear();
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
    int ww = 0, wh = 0, dw = 0, dh = 0;
    page->window->windowSize(ww, wh);
    page->window->drawableSize(dw, dh);
    if (dw <= 0 || dh <= 0) return "";
    const float sx = static_cast<float>(ww) / static_cast<float>(dw), sy = static_cast<float>(wh) / static_cast<float>(dh);
    for (const UiElement& e : page->view->uiFrame().elements) {
        if (!(widget ? e.widget == widget : e.object == object)) continue;
        char buf[96];
        std::snprintf(buf, sizeof buf, "%g %g %g %g", e.rect.x * sx, e.rect.y * sy, e.rect.w * sx, e.rect.h * sy);
        answer = buf;
        break;
    }
    return answer.c_str();
}

// Where drive control `control` (gas 0, brake 1, nitro 2, left 3, right 4; the wheel or stick 5)
// of the current touch layout is, as qr_widget_rect gives it.
EMSCRIPTEN_KEEPALIVE const char* qr_drive_control_rect(int control) {
    static std::string answer;
    using namespace qr;
    answer.clear();
    if (!page) return "";
    const UiFrame& f = page->view->uiFrame();
    int ww = 0, wh = 0;
    page->window->windowSize(ww, wh);
    if (f.width <= 0 || f.height <= 0) return "";
    const float sx = static_cast<float>(ww) / f.width, sy = static_cast<float>(wh) / f.height;
    const TouchGeometry g = touchGeometry(page->view->touchControls().layout(), f.width, f.height, f.scale);
    const ScreenRect rects[] = {g.gas, g.brake, g.nitro, g.left, g.right,
                                {g.wheelX - g.wheelRadius, g.wheelY - g.wheelRadius, 2 * g.wheelRadius, 2 * g.wheelRadius}};
    if (control < 0 || control >= static_cast<int>(std::size(rects))) return "";
    const ScreenRect& r = rects[control];
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g %g %g %g", r.x * sx, r.y * sy, r.w * sx, r.h * sy);
    answer = buf;
    return answer.c_str();
}

// The steering on the player's bike at the last physics step (-1 left .. 1 right); 0 without one.
EMSCRIPTEN_KEEPALIVE double qr_player_steer() {
    using namespace qr;
    if (!page || !page->engine().scene()) return 0;
    SceneObject* player = page->engine().scene()->findActiveByTag("Player");
    auto* controller = player ? player->find<VehicleController>() : nullptr;
    return controller ? controller->appliedSteer() : 0;
}

// The page is going out of sight (or away): hand the saves to the browser's storage now.
EMSCRIPTEN_KEEPALIVE void qr_page_hidden() {
    if (!qr::page) return;
    qr::page->saved.clear();
    qr::page->saveIfChanged();
}

}  // extern "C"

int main() {
    using namespace qr;
    setenv("SDL_AUDIODRIVER", "emscripten", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "quadrace: %s\n", SDL_GetError());
        return 1;
    }
    static Page state;
    std::string error;
    double cw = 1280, ch = 720;
    emscripten_get_element_css_size("#canvas", &cw, &ch);
    state.window = GlWindow::open("Quad Race", std::max(1, static_cast<int>(cw)), std::max(1, static_cast<int>(ch)),
                                  SDL_WINDOW_RESIZABLE, error);
    if (!state.window) {
        std::fprintf(stderr, "quadrace: %s\n", error.c_str());
        EM_ASM({ if (Module.qrFailed) Module.qrFailed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    std::filesystem::create_directories(kDataDir);
    state.session = GameSession::withSavedStore(kDataDir, SessionSetup::forPlayer(kDataDir));
    state.view = std::make_unique<GameView>(state.engine());
    if (!state.view->error().empty()) {
        std::fprintf(stderr, "quadrace: %s\n", state.view->error().c_str());
        EM_ASM({ if (Module.qrFailed) Module.qrFailed(UTF8ToString($0)); }, state.view->error().c_str());
        return 1;
    }
    state.audio = std::make_unique<AudioOutput>(state.engine());
    state.iosAxes = EM_ASM_INT({
        return /iPad|iPhone|iPod/.test(navigator.userAgent) || (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1) ? 1 : 0;
    }) != 0;
    state.saved = stampData();
    page = &state;
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, onMotion);
    state.installDrawHook();
    state.engine().loadSceneNow("Menu");
    emscripten_set_main_loop_arg(onFrame, nullptr, 0, 0);
    return 0;
}
