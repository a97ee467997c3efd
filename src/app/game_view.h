#pragma once
// What the player sees and touches: the renderer, the widget painter, pointer and touch input,
// keyboard and game controllers, written into the engine's input state each frame. Needs a
// current OpenGL 3.3 core context for its whole life.
#include <SDL2/SDL.h>
#include <cstdint>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/key_routing.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/ad_overlay.h"
#include "platform/ui/drive_input.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/modal_stack.h"
#include "platform/ui/mouse_tilt.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_pointer.h"

namespace qr {

class Engine;

class GameView {
public:
    explicit GameView(Engine& engine);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Empty when the renderer started.
    const std::string& error() const { return renderer_.error(); }

    // windowW/H: the window's size in screen units, which mouse events use; the drawing size is
    // set by draw().
    void handleEvent(const SDL_Event& e, int windowW, int windowH);
    // Keyboard, controllers and touch into the engine's input state; once before each frame.
    void updateInput();
    // The 3D view and the widgets into the bound default framebuffer.
    void draw(int width, int height, float deltaSeconds);

    // The text field that takes typing, if one is on screen and focused.
    const UiElement* typingField() const;
    // The whole text of the field typed into, from an editor outside the game that holds it (the
    // page's own text box, which a phone's keyboard and its composition write into).
    void replaceTyped(const std::string& text);
    void endTyping() { pointer_.unfocus(); }

    // Gravity as a device's accelerometer reports it (m/s^2, the device's axes), where SDL has
    // no sensor for it (the browser's device motion); steers the tilt layout from then on.
    void feedGravity(float x, float y, float z) { fedGravity_ = {x, y, z}, hasFedGravity_ = true; }

    // The window lost its focus or was minimised, or the page was hidden: every key, finger and
    // back press the view holds is let go, then `playerWentAway` (app/player_away.h).
    void playerWentAway();

    // The widgets as last laid out, in drawing pixels.
    const UiFrame& uiFrame() const { return frame_; }
    const TouchControls& touchControls() const { return touch_; }
    // Where the drive controls of the current layout are, in drawing pixels.
    TouchGeometry driveGeometry() const;
    // The smallest side of a control a finger presses, in drawing pixels; where the display's
    // density is known better than SDL knows it (the browser's CSS pixels).
    void setMinTouchPixels(float pixels) { minTouchPixels_ = pixels; }
    // The most pixels of the 3D picture (Renderer::limitPicturePixels); the widgets stay sharp.
    void limitPicturePixels(double pixels) { renderer_.limitPicturePixels(pixels); }

    // F3: frame times and the scene's debug lines.
    // Shows a line for the player at the foot of the screen for a few seconds.
    void showNotice(const std::string& text);
    const std::string& notice() const { return painter_.notice(); }
    void toggleDebugOverlay();
    // CPU time of the last frame without drawing, for the overlay.
    void setFrameCpuMs(double ms) { frameCpuMs_ = ms; }
    // Time the last swap took: where the wait for the rasteriser to finish the frame shows.
    void setSwapMs(double ms) { swapMs_ = ms; }
    // The overlay's text lines of the last drawn frame; empty while F3 is off.
    const std::vector<std::string>& debugText() const { return debugText_; }
    double lastDrawMs() const { return drawMs_; }
    int uiClicks() const { return pointer_.clicks() + focusClicks_; }
    // The control that keys and the d-pad act on, if it is on screen and reachable.
    const Component* focusedControl() const { return focus_.focused(frame_); }
    // Where everything was laid out by the last drawing.
    const UiFrame& laidOut() const { return frame_; }
    const RenderStats& renderStats() const { return renderer_.stats(); }
    Renderer& renderer() { return renderer_; }
    // Bytes of the pictures the view keeps for drawing: font texture, 3D target, model views.
    size_t pictureBytes() const { return renderer_.targetBytes() + painter_.fontTextureBytes(); }

private:
    void layout(int width, int height);
    // After a press: what it opened or closed takes the next event in the same batch.
    void relayout() { layout(static_cast<int>(frame_.width), static_cast<int>(frame_.height)); }
    void relayoutIfSceneChanged();
    // The back key, down or up this frame: a modal layer takes its press; the scene sees the rest.
    bool backForScene(bool down);
    bool touchShown() const;
    void showDebugLines();
    void pointerDown(int id, float x, float y);
    void pointerMove(int id, float x, float y);
    void pointerUp(int id, float x, float y);
    void pressPause();
    void followTiltLayout(int layout);
    // Arrow keys and the d-pad choose controls in menus and dialogs, not while driving.
    bool choosingControls() const;
    void choose(FocusMove direction) {
        if (choosingControls() && !modal_.adUp()) focus_.move(frame_, direction);
    }
    void pressChosen() {
        if (!choosingControls() || !modal_.press(frame_, focus_)) return;
        ++focusClicks_;
        relayout();
    }
    float tiltSteer() const;
    const KeyBindings& bindings() const;
    PadDrive padDrive() const;

    Engine& engine_;
    Renderer renderer_;
    UiPainter painter_;
    UiPointer pointer_;
    UiFocus focus_;
    ModalStack modal_;
    KeyRouting backRouting_;
    int focusClicks_ = 0;
    TouchControls touch_;
    UiFrame frame_;
    AdOverlay ads_;
    uint64_t laidOutScene_ = 0;  // serial of the scene the frame, pointer and focus were laid out on
    float mouseX_ = 0, mouseY_ = 0;
    bool mouseKnown_ = false;  // a motion event has said where the mouse is
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::set<SDL_Scancode> keysHeld_;  // from key events, let go of when the window loses focus
    bool backTapped_ = false;
    int keyChosen_ = 0;  // the first key pressed while a screen waits for one, until the next update          // a back
                         // press since the last input update, even one already let go
    SDL_Sensor* accelerometer_ = nullptr;
    MouseTilt mouseTilt_;
    uint64_t tiltLayoutSince_ = 0;  // serial of the scene in which tilt steering began, 0 while not tilting
    std::array<float, 3> fedGravity_{};
    bool hasFedGravity_ = false;
    bool debug_ = false;
    double frameCpuMs_ = 0, drawMs_ = 0, swapMs_ = 0;
    // The scene whose first frames are being drawn, and the frames until the memory the scene
    // before it held is handed back.
    uint64_t settlingScene_ = 0;
    int framesUntilRelease_ = 0;
    double noticeUntil_ = 0;  // real seconds since start
    void addDebugLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    std::vector<std::string> debugText_;
    size_t debugUsed_ = 0;
    float minTouchPixels_ = 0;
};

}  // namespace qr
