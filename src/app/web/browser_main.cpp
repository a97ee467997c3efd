// The game in a web page. The browser calls one frame at a time (no loop of our own); saves live
// in /data, which the page keeps in IndexedDB. page_probes.cpp has what scripts and tests ask.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/web/page.h"
#include "platform/core/engine.h"
#include "platform/render/pixel_budget.h"
#include "platform/render/quality.h"
#include "platform/ui/widgets.h"
#include "scenes/game_sounds.h"

namespace qr::web {

namespace {
// The smallest control a finger is given, in CSS pixels.
constexpr double kMinTouchCssPixels = 44;
}  // namespace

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

void Page::saveIfChanged() {
    FileStamps now = stampData();
    if (now == saved) return;
    saved = std::move(now);
    EM_ASM({ Module.qrSave(); });
}

double pagePixelRatio(double cssWidth, double cssHeight, int qualityLevel) {
    // clang-format off
    const double device = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
    // clang-format on
    const double ratio = drawingPixelRatio(cssWidth, cssHeight, device, qualityLevel);
    // What SDL reads as the device's pixel ratio when it sizes the canvas (web/pixel_ratio.js).
    EM_ASM({ Module.qrDrawRatio = $0; }, ratio);
    return ratio;
}

void Page::followCanvasSize() {
    double cw = 0, ch = 0;
    if (emscripten_get_element_css_size("#canvas", &cw, &ch) != EMSCRIPTEN_RESULT_SUCCESS || cw < 1 || ch < 1) return;
    const double ratio = pagePixelRatio(cw, ch, engine().qualityLevel());
    int ww = 0, wh = 0;
    window->windowSize(ww, wh);
    if (ww != static_cast<int>(cw) || wh != static_cast<int>(ch) || ratio != drawRatio)
        SDL_SetWindowSize(window->window(), static_cast<int>(cw), static_cast<int>(ch));
    drawRatio = ratio;
    view->setMinTouchPixels(static_cast<float>(kMinTouchCssPixels * ratio));
    view->limitPicturePixels(qualitySettings(engine().qualityLevel()).pagePictureMegapixels * 1e6);
}

void Page::followTyping() {
    const UiElement* field = view->typingField();
    std::string now;
    if (field) {
        char rect[96];
        const float s = drawRatio > 0 ? static_cast<float>(1 / drawRatio) : 1.0f;
        std::snprintf(rect, sizeof rect, "%g %g %g %g\n", field->rect.x * s, field->rect.y * s, field->rect.w * s,
                      field->rect.h * s);
        now = rect + static_cast<const TextInput*>(field->widget)->text;
    }
    if (now == typingShown) return;
    typingShown = now;
    // clang-format off
    EM_ASM({ if (Module.qrTyping) Module.qrTyping(UTF8ToString($0)); }, now.c_str());
    // clang-format on
}

void Page::frame() {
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
    followTyping();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count();
    view->setFrameCpuMs(ms - (drew ? view->lastDrawMs() : 0.0));
    frameMsSum += ms;
    if (++frameCount == 30) {
        EM_ASM({ Module.qrFrameMs = $0; }, frameMsSum / frameCount);
        frameMsSum = 0, frameCount = 0;
    }
    if (drew && !shownFirstFrame) {
        shownFirstFrame = true;
        // clang-format off
        EM_ASM({ if (Module.qrFirstFrame) Module.qrFirstFrame(); });
        // clang-format on
    }
    saveIfChanged();
}

void Page::installDrawHook() {
    engine().setDrawHook([this](Engine& e) {
        audio->update(e, view->uiClicks());
        int dw = 0, dh = 0;
        window->drawableSize(dw, dh);
        view->draw(dw, dh, frameSeconds);
        drew = true;
    });
}

Page* page = nullptr;

namespace {

void onFrame(void*) { page->frame(); }

// Gravity from the device's motion, turned into the axes of a device in its first landscape
// orientation, which the tilt layout reads.
EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    // This emscripten leaves supportedFields unset; a missing value arrives as NaN.
    if (std::isnan(e->accelerationIncludingGravityX) || std::isnan(e->accelerationIncludingGravityY) ||
        std::isnan(e->accelerationIncludingGravityZ))
        return EM_FALSE;
    float x = static_cast<float>(e->accelerationIncludingGravityX),
          y = static_cast<float>(e->accelerationIncludingGravityY),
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

}  // namespace qr::web

extern "C" {

// The page is going out of sight (or away): hand the saves to the browser's storage now.
EMSCRIPTEN_KEEPALIVE void qr_page_hidden() {
    using qr::web::page;
    if (!page) return;
    page->saved.clear();
    page->saveIfChanged();
}

// The page was hidden or left the foreground, or the phone turned to portrait.
EMSCRIPTEN_KEEPALIVE void qr_player_went_away() {
    if (qr::web::page) qr::web::page->view->playerWentAway();
}

// 1 when a tap at (x, y) in CSS pixels lands on a text field that takes typing: the page focuses
// its own text box from within the tap, where a phone lets a keyboard open.
EMSCRIPTEN_KEEPALIVE int qr_text_field_at(double x, double y) {
    using namespace qr;
    if (!web::page || web::page->drawRatio <= 0) return 0;
    const auto px = static_cast<float>(x * web::page->drawRatio), py = static_cast<float>(y * web::page->drawRatio);
    const UiElement* e = web::page->view->uiFrame().hit(px, py);
    return e && e->kind == UiKind::TextInput && static_cast<const TextInput*>(e->widget)->interactable ? 1 : 0;
}

// The whole text of the page's text box, into the game's focused field; the field's text back
// (a field may cut it short).
EMSCRIPTEN_KEEPALIVE const char* qr_type_text(const char* text) {
    using namespace qr;
    static std::string answer;
    answer.clear();
    if (!web::page || !text) return "";
    web::page->view->replaceTyped(text);
    if (const UiElement* field = web::page->view->typingField())
        answer = static_cast<const TextInput*>(field->widget)->text;
    return answer.c_str();
}

// The page's text box lost its focus (the keyboard closed): the game's field too.
EMSCRIPTEN_KEEPALIVE void qr_end_typing() {
    if (qr::web::page) qr::web::page->view->endTyping();
}

}  // extern "C"

int main() {
    using namespace qr;
    using namespace qr::web;
    setenv("SDL_AUDIODRIVER", "emscripten", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "quadrace: %s\n", SDL_GetError());
        return 1;
    }
    static Page state;
    std::string error;
    std::filesystem::create_directories(kDataDir);
    state.session = GameSession::withSavedStore(kDataDir, SessionSetup::forPlayer(kDataDir));
    double cw = 1280, ch = 720;
    emscripten_get_element_css_size("#canvas", &cw, &ch);
    pagePixelRatio(cw, ch, state.engine().qualityLevel());
    state.window = GlWindow::open("Quad Race", std::max(1, static_cast<int>(cw)), std::max(1, static_cast<int>(ch)),
                                  SDL_WINDOW_RESIZABLE, error);
    if (!state.window) {
        std::fprintf(stderr, "quadrace: %s\n", error.c_str());
        // clang-format off
        EM_ASM({ if (Module.qrFailed) Module.qrFailed(UTF8ToString($0)); }, error.c_str());
        // clang-format on
        return 1;
    }
    state.view = std::make_unique<GameView>(state.engine());
    if (!state.view->error().empty()) {
        std::fprintf(stderr, "quadrace: %s\n", state.view->error().c_str());
        // clang-format off
        EM_ASM({ if (Module.qrFailed) Module.qrFailed(UTF8ToString($0)); }, state.view->error().c_str());
        // clang-format on
        return 1;
    }
    state.audio = std::make_unique<AudioOutput>(state.engine(), gameSounds);
    // clang-format off
    state.iosAxes = EM_ASM_INT({
        return /iPad|iPhone|iPod/.test(navigator.userAgent) || (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1) ? 1 : 0;
    }) != 0;
    // clang-format on
    state.saved = stampData();
    page = &state;
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, onMotion);
    state.installDrawHook();
    installGhostSharing(state.engine());
    state.engine().loadSceneNow(openingScene(state));
    emscripten_set_main_loop_arg(onFrame, nullptr, 0, 0);
    return 0;
}
