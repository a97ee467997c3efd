#include "app/game_view.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/player_away.h"
#include "platform/ads/local_ads.h"
#include "platform/core/debug_lines.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/control_layout.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/keys.h"

namespace qr {

namespace {
// The smallest control a finger hits reliably.
constexpr float kMinTouchMillimetres = 9.0f;
constexpr float kMillimetresPerInch = 25.4f;

struct KeyChoice {
    SDL_Keycode key;
    FocusMove move;
};
constexpr KeyChoice kKeyChoices[] = {{SDLK_UP, FocusMove::Up},
                                     {SDLK_DOWN, FocusMove::Down},
                                     {SDLK_LEFT, FocusMove::Left},
                                     {SDLK_RIGHT, FocusMove::Right}};
struct PadChoice {
    Uint8 button;
    FocusMove move;
};
constexpr PadChoice kPadChoices[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, FocusMove::Up},
                                     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, FocusMove::Down},
                                     {SDL_CONTROLLER_BUTTON_DPAD_LEFT, FocusMove::Left},
                                     {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, FocusMove::Right}};

// SDL reports axes from -32768 to 32767, so a stick pushed fully to the negative end gives a hair
// beyond -1. Triggers rest at 0 and reach 1.
float axis(SDL_GameController* c, SDL_GameControllerAxis a) {
    return static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
}
}  // namespace

GameView::GameView(Engine& engine) : engine_(engine), painter_(engine.log()) {
    if (!renderer_.error().empty()) engine.log().error("Drawing could not start: " + renderer_.error());
    // The first accelerometer found is used. With none the pointer stays null and tiltSteer()
    // falls back to fed gravity or the mouse.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            break;
        }
    // The ad service is looked up at the moment of closing, so no pointer to it is kept and a
    // missing service makes this do nothing. pointerDown() calls it too.
    modal_.closeAd = [this] {
        if (auto* ads = engine_.service<LocalAds>()) ads->closeFullScreenAd();
    };
    // Without a reported density the minimum touch size stays 0. At 160 dots per inch it becomes 9
    // / 25.4 * 160, about 57 pixels.
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        minTouchPixels_ = kMinTouchMillimetres / kMillimetresPerInch * ddpi;
}

GameView::~GameView() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

void GameView::toggleDebugOverlay() {
    debug_ = !debug_;
    showDebugLines();
}

// Debug lines are a system of the scene, not of the view, so layout() calls this again for each
// new scene to carry the setting over. The system is added only once the overlay is on; after that
// it is just switched.
void GameView::showDebugLines() {
    Scene* s = engine_.scene();
    if (!s) return;
    DebugLines* lines = s->system<DebugLines>();
    if (!lines && debug_) lines = &s->addSystem<DebugLines>();
    if (lines) lines->enabled = debug_;
}

void GameView::layout(int width, int height) {
    if (engine_.sceneSerial() != laidOutScene_) {
        pointer_.clear();
        focus_.clear();
        engine_.input().choosingKey = false;  // the screen that waited is gone
        modal_.clear();
        touch_.releaseAll();
        laidOutScene_ = engine_.sceneSerial();
        showDebugLines();
    }
    ads_ =
        adOverlay(engine_.service<LocalAds>(), static_cast<float>(width), static_cast<float>(height),
                  std::min(static_cast<float>(width) / kReferenceWidth, static_cast<float>(height) / kReferenceHeight));
    if (Scene* s = engine_.scene())
        layoutUi(frame_, *s, static_cast<float>(width), static_cast<float>(height), minTouchPixels_);
    else {
        frame_ = UiFrame{};
        frame_.width = static_cast<float>(width);
        frame_.height = static_cast<float>(height);
    }
    // Before the first drawing there is no size to lay out on, so no control a layer could choose.
    if (width > 0 && height > 0 && modal_.follow(frame_, ads_.fullScreen, focus_)) {
        // A layer that opens lets go of the drive controls and of typing behind it.
        touch_.releaseAll();
        const UiElement* typing = frame_.find(pointer_.focused(frame_));
        if (typing && (ads_.fullScreen || !frame_.inTopLayer(*typing))) pointer_.unfocus();
    }
}

TouchGeometry GameView::driveGeometry() const {
    return touchGeometry(touch_.layout(), frame_.width, frame_.height, frame_.scale, minTouchPixels_);
}

// The drive controls need both an enabled layout selector and an active player object with a
// vehicle controller. A scene that lacks either has no touch driving, and choosingControls() then
// treats it as a menu.
bool GameView::touchShown() const {
    Scene* s = engine_.scene();
    if (!s) return false;
    auto* selector = s->first<ControlLayoutSelector>(true);
    SceneObject* player = s->findActiveByTag(tags::kPlayer);
    return selector && selector->enabled() && player && player->find<VehicleController>();
}

bool GameView::choosingControls() const { return !touchShown() || engine_.paused() || modal_.up(); }

void GameView::pointerDown(int id, float x, float y) {
    if (ads_.covers(x, y)) {
        // Ads lie over everything; only the full-screen ad's close button does something.
        if (ads_.fullScreen && ads_.close.contains(x, y)) {
            modal_.closeAd();
            relayout();
        }
        return;
    }
    if (pointer_.press(frame_, id, x, y)) return;
    if (touchShown()) touch_.press(driveGeometry(), id, x, y);
}

void GameView::pointerMove(int id, float x, float y) {
    if (pointer_.move(frame_, id, x, y)) return;
    touch_.move(driveGeometry(), id, x, y);
}

// A release the widgets take may have opened or closed something, hence the new layout. Any other
// release lets go of whatever drive control this id held.
void GameView::pointerUp(int id, float x, float y) {
    if (pointer_.release(frame_, id, x, y)) relayout();
    else
        touch_.release(id);
}

void GameView::pressPause() {
    if (KeyRouting::pause(modal_, frame_)) relayout();
}

// Without an ActiveBindings service a default-built set applies. It is static so that the returned
// reference stays valid after the call.
const KeyBindings& GameView::bindings() const {
    static const KeyBindings kGameKeys;
    const ActiveBindings* a = engine_.service<ActiveBindings>();
    return a ? a->current : kGameKeys;
}

void GameView::relayoutIfSceneChanged() {
    // A scene change comes at the end of a frame, after drawing: the last layout may name widgets
    // of a scene that is gone.
    if (engine_.sceneSerial() != laidOutScene_) layout(static_cast<int>(frame_.width), static_cast<int>(frame_.height));
}

void GameView::handleEvent(const SDL_Event& e, int windowW, int windowH) {
    relayoutIfSceneChanged();
    float sx = windowW > 0 ? frame_.width / static_cast<float>(windowW) : 1.0f;
    float sy = windowH > 0 ? frame_.height / static_cast<float>(windowH) : 1.0f;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pointerDown(0, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pointerUp(0, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            mouseX_ = static_cast<float>(e.motion.x) * sx;
            mouseY_ = static_cast<float>(e.motion.y) * sy;
            // The mouse points again; the first report only says where it is (a window opening
            // under the pointer), which takes no choice away from the keys.
            if (mouseKnown_) focus_.clear();
            mouseKnown_ = true;
            pointerMove(0, mouseX_, mouseY_);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger ids stay apart from the mouse's pointer 0.
        int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
        float x = e.tfinger.x * frame_.width, y = e.tfinger.y * frame_.height;
        if (e.type == SDL_FINGERDOWN) pointerDown(id, x, y);
        else if (e.type == SDL_FINGERMOTION)
            pointerMove(id, x, y);
        else
            pointerUp(id, x, y);
        break;
    }
    case SDL_TEXTINPUT:
        if (!modal_.adUp()) pointer_.type(frame_, e.text.text);
        break;
    case SDL_KEYUP: keysHeld_.erase(e.key.keysym.scancode); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN)
            playerWentAway();
        break;
    case SDL_KEYDOWN:
        keysHeld_.insert(e.key.keysym.scancode);
        if (pointer_.focused(frame_)) {
            if (e.key.keysym.sym == SDLK_BACKSPACE) pointer_.backspace(frame_);
            else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_ESCAPE)
                pointer_.unfocus();
            break;
        }
        if (e.key.repeat) break;
        if (engine_.input().choosingKey) {
            // A screen waits for a key to bind: this one is its answer and does nothing else, not
            // even while it is held.
            keysHeld_.erase(e.key.keysym.scancode);
            if (!keyChosen_) keyChosen_ = e.key.keysym.scancode;
            break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
            backTapped_ = true;
        if (e.key.keysym.sym == SDLK_F3) toggleDebugOverlay();
        for (const KeyChoice& kc : kKeyChoices)
            if (e.key.keysym.sym == kc.key) choose(kc.move);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER || e.key.keysym.sym == SDLK_SPACE)
            pressChosen();
        if (bindings().holds(DriveKey::Pause, e.key.keysym.scancode)) pressPause();
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) pressPause();
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) backTapped_ = true;
        for (const PadChoice& pc : kPadChoices)
            if (e.cbutton.button == pc.button) choose(pc.move);
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) pressChosen();
        break;
    default: break;
    }
}

const UiElement* GameView::typingField() const { return frame_.find(pointer_.focused(frame_)); }

void GameView::replaceTyped(const std::string& text) {
    TextInput* in = pointer_.focused(frame_);
    if (in && in->interactable && !modal_.adUp() && text != in->text) in->set(text);
}

void GameView::playerWentAway() {
    keysHeld_.clear();
    touch_.releaseAll();
    backTapped_ = false;
    keyChosen_ = 0;
    qr::playerWentAway(engine_);
}

// Gravity fed from outside comes first, then the accelerometer, then the mouse, which also serves
// when a sensor read fails. Half of standard gravity on the y axis is full steering, a tilt of
// about 30 degrees; 2.45 m/s^2 gives about 0.5.
float GameView::tiltSteer() const {
    // Landscape: tilting the device's top edge away steers; gravity moves onto the y axis.
    auto steer = [](float gy) { return std::clamp(gy / (SDL_STANDARD_GRAVITY * 0.5f), -1.0f, 1.0f); };
    if (hasFedGravity_) return steer(fedGravity_[1]);
    if (accelerometer_) {
        float g[3] = {0, 0, 0};
        if (SDL_SensorGetData(accelerometer_, g, 3) == 0) return steer(g[1]);
    }
    return mouseTilt_.steer(mouseX_, frame_.width);
}

// Tilt steering chosen, or a race started with it: the mouse steers from where it is now.
void GameView::followTiltLayout(int layout) {
    // Forgetting the serial lets a later return to tilt within the same scene recentre the mouse
    // again.
    if (layout != static_cast<int>(ControlLayout::Tilt)) {
        tiltLayoutSince_ = 0;
        return;
    }
    // This runs on every input update, so the centre is set once per scene. Otherwise it would
    // move along with the mouse.
    if (tiltLayoutSince_ == engine_.sceneSerial()) return;
    tiltLayoutSince_ = engine_.sceneSerial();
    mouseTilt_.recentre(mouseX_);
}

// All connected controllers drive together: the stick pushed furthest either way wins, so -0.8 on
// one beats 0.5 on another. The stronger trigger counts, and a button counts if it is down on any
// of them.
PadDrive GameView::padDrive() const {
    PadDrive d;
    for (const auto& [id, c] : pads_) {
        float x = axis(c, SDL_CONTROLLER_AXIS_LEFTX);
        if (std::abs(x) > std::abs(d.stickX)) d.stickX = x;
        d.throttle = std::max(d.throttle, axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        d.brake = std::max(d.brake, axis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        d.left = d.left || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        d.right = d.right || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        d.nitro = d.nitro || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A);
        d.handbrake = d.handbrake || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_X);
        d.back = d.back || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_BACK);
        // B brakes fully whatever the trigger reads, and a later controller cannot lower it, since
        // the trigger line takes the maximum.
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_B)) d.brake = 1;
    }
    return d;
}

void GameView::updateInput() {
    relayoutIfSceneChanged();
    KeyboardDrive k;
    // While a text field has the keyboard, k keeps its defaults, so typed letters do not drive.
    // Controllers and touch still count.
    if (!pointer_.focused(frame_)) {
        k = keyboardDrive(bindings(), [this](int c) { return keysHeld_.count(static_cast<SDL_Scancode>(c)) > 0; });
        k.back = keysHeld_.count(SDL_SCANCODE_ESCAPE) || keysHeld_.count(SDL_SCANCODE_AC_BACK);
    }
    if (Scene* s = engine_.scene())
        if (auto* selector = s->first<ControlLayoutSelector>(true)) {
            touch_.setLayout(selector->layout);
            followTiltLayout(selector->layout);
        }
    TouchDrive t = touchShown() ? touch_.drive(tiltSteer()) : TouchDrive{};
    InputState in = mergeDrive(k, padDrive(), t);
    // A tap shorter than a frame counts as held for this one.
    if (backTapped_) in.backHeld = true;
    backTapped_ = false;
    // Worked out before the input state may be wiped below, because it needs the merged back key
    // and may itself close a layer.
    const bool back = backForScene(in.backHeld);
    // While a layer is up nothing drives: its keys choose and press its controls.
    if (modal_.up()) in = InputState{};
    // The whole state is about to replace the engine's, so the back key is restored after the wipe
    // and the scene's request for a key is copied over; without the copy the request would end
    // after one update.
    in.backHeld = back;
    in.choosingKey = engine_.input().choosingKey;
    in.keyPressed = keyChosen_;
    keyChosen_ = 0;
    engine_.input() = in;
    // The active check keeps SDL from being asked to start or stop text input again on every
    // frame.
    if (pointer_.focused(frame_)) {
        if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    } else if (SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
}

bool GameView::backForScene(bool down) {
    const KeyRouting::Back b = backRouting_.back(modal_, frame_, down);
    if (b.taken) relayout();
    return b.forScene;
}

// Text past 199 characters is cut off. Lines from the last frame are overwritten in place, and the
// vector grows only when this frame needs more of them.
void GameView::addDebugLine(const char* format, ...) {
    char buf[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (debugUsed_ == debugText_.size()) debugText_.emplace_back();
    debugText_[debugUsed_++].assign(buf);
}

namespace {
constexpr double kNoticeSeconds = 8;
}  // namespace

void GameView::showNotice(const std::string& text) {
    painter_.setNotice(text);
    noticeUntil_ = engine_.time().realSinceStart + kNoticeSeconds;
}

namespace {

// Hands the heap's free pages back to the system. The allocator keeps what a scene freed for
// reuse, and a session that goes from track to track would otherwise keep the largest holes of
// every scene before, several megabytes each.
void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void GameView::draw(int width, int height, float deltaSeconds) {
    auto start = std::chrono::steady_clock::now();
    // The second frame of a new scene: the first has replaced the last scene's meshes and
    // pictures with its own, and the rasteriser has let go of them.
    if (engine_.sceneSerial() != settlingScene_) {
        settlingScene_ = engine_.sceneSerial();
        framesUntilRelease_ = 2;
    }
    if (framesUntilRelease_ > 0 && --framesUntilRelease_ == 0) releaseFreedMemory();
    if (!painter_.notice().empty() && engine_.time().realSinceStart > noticeUntil_) painter_.setNotice({});
    layout(width, height);
    renderer_.draw(engine_, width, height);
    // A window being set up can report no area, or a bad reading: there is nothing to paint into.
    if (!renderer_.windowDrawable(width, height)) return;
    const auto& models =
        renderer_.drawModelViews(frame_, static_cast<float>(engine_.time().realSinceStart), engine_.log());
    TouchView tv;
    tv.shown = touchShown();
    tv.layout = touch_.layout();
    tv.geometry = driveGeometry();
    tv.controls = &touch_;
    tv.tiltSteer = tiltSteer();
    const UiElement* hover = frame_.hit(mouseX_, mouseY_);
    const Component* highlighted = focus_.focused(frame_) ? focus_.focused(frame_) : hover ? hover->widget : nullptr;
    debugUsed_ = 0;
    if (debug_) {
        const RenderStats& rs = renderer_.stats();
        // The whole frame: the game's work, issuing the drawing, and the wait for the rasteriser
        // to finish it, which the swap holds (a software rasteriser draws on threads of its own).
        addDebugLine("frame %.2f ms in all: game %.2f, drawing %.2f, rasteriser and swap %.2f",
                     frameCpuMs_ + drawMs_ + swapMs_, frameCpuMs_, drawMs_, swapMs_);
        addDebugLine("%d draw calls, %d triangles, %d program changes%s", rs.drawCalls, rs.triangles, rs.programChanges,
                     rs.reused ? ", 3D picture kept from the last frame" : "");
        addDebugLine("quality %d, 3D at %dx%d of %dx%d", engine_.qualityLevel(), rs.width, rs.height, width, height);
        addDebugLine("scene %s, game time %.1f s, time scale %.3f", engine_.sceneName().c_str(),
                     engine_.time().gameTime, engine_.time().timeScale);
    }
    // Shrinks only when the overlay goes off: the lines keep their storage while it is on.
    debugText_.resize(debugUsed_);
    painter_.draw(frame_, pointer_, highlighted, tv, models, ads_, debugText_,
                  static_cast<float>(engine_.time().realSinceStart), deltaSeconds);
    drawMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace qr
