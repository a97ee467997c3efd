#pragma once
// The player's view on the real scenes, drawn offscreen; events go in as SDL events. Skipped
// where no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/game_session.h"
#include "app/game_view.h"
#include "app/gl_window.h"
#include "platform/core/scene_object.h"
#include "state/keys.h"

namespace qr {

constexpr int kW = 1280, kH = 720;

struct PlayerView : ::testing::Test {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameView> view;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) window = GlWindow::open("test", kW, kH, SDL_WINDOW_HIDDEN, error);
        if (!window) GTEST_SKIP() << "no offscreen OpenGL context: " << error;
        session = GameSession::withFreshStore();
        engine().log().setEchoDebug(false);
        engine().store().setInt(saved::kMenuLoads, 2);         // past the first-launch hints
        engine().store().setInt(saved::kInstructionsSeen, 1);  // past the first race's instructions
        view = std::make_unique<GameView>(engine());
        ASSERT_EQ(view->error(), "");
    }
    void TearDown() override {
        view.reset();
        session.reset();
        window.reset();
        SDL_Quit();
    }
    Engine& engine() { return session->engine(); }
    // Every drawn frame must leave OpenGL without an error, so that a broken pass fails here.
    void frame() {
        step();
        view->draw(kW, kH, 1.0f / 60.0f);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "after drawing " << engine().sceneName();
    }
    // A frame without drawing: the layout of the last drawn frame still takes the events.
    void step() {
        view->updateInput();
        engine().frame(1.0 / 60.0);
    }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        e.button.which = 0;
        view->handleEvent(e, kW, kH);
    }
    void moveMouse(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x, e.motion.y = y;
        e.motion.which = 0;
        view->handleEvent(e, kW, kH);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / kW, e.tfinger.y = y / kH;
        view->handleEvent(e, kW, kH);
    }
    void key(SDL_Keycode k, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        view->handleEvent(e, kW, kH);
    }
    // A controller's button, as its event arrives.
    void pad(Uint8 button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = button;
        view->handleEvent(e, kW, kH);
    }
    // A click at the centre of where the object's control was last drawn.
    void clickOn(const SceneObject& o) {
        for (const UiElement& e : view->laidOut().elements)
            if (e.object == &o && e.widget) {
                const int x = static_cast<int>(e.rect.centreX()), y = static_cast<int>(e.rect.centreY());
                mouse(SDL_MOUSEBUTTONDOWN, x, y);
                mouse(SDL_MOUSEBUTTONUP, x, y);
                return;
            }
        ADD_FAILURE() << o.name() << " was not drawn";
    }
    // Arrow keys toward the control until it has the focus; false when they never get there.
    bool focusWithArrows(const Component* target) {
        const UiElement* to = view->laidOut().find(target);
        if (!to) return false;
        if (!view->focusedControl()) key(SDLK_DOWN);
        for (int i = 0; i < 40 && view->focusedControl() != target; ++i) {
            const UiElement* at = view->laidOut().find(view->focusedControl());
            if (!at) return false;
            const float dx = to->rect.centreX() - at->rect.centreX(), dy = to->rect.centreY() - at->rect.centreY();
            if (std::abs(dx) > std::abs(dy)) key(dx > 0 ? SDLK_RIGHT : SDLK_LEFT);
            else
                key(dy > 0 ? SDLK_DOWN : SDLK_UP);
        }
        return view->focusedControl() == target;
    }
    SceneObject& object(const char* name) {
        SceneObject* o = engine().scene()->findByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

}  // namespace qr
