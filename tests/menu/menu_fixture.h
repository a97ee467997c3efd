/*
 * Gives each test its own in-memory store with an engine running on it, and wraps the lookups and
 * button presses that the menu tests share. A test seeds the store or the flags first, then calls
 * loadMenu, and only after that uses the accessors, which search the current scene on every call
 * and dereference the result unchecked.
 */
#pragma once
// A fresh installation with the "Menu" scene, for the menu's tests.
#include <gtest/gtest.h>

#include <string>

#include "menu/level_screen.h"
#include "menu/menu_controls.h"
#include "menu/menu_screen.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/ui/widgets.h"
#include "scenes/scenes.h"
#include "state/session_flags.h"

namespace qr {

struct MenuFixture : ::testing::Test {
    // Declared before the engine, which is built on it, so that it is also destroyed after the
    // engine.
    MemoryStore store;
    Engine engine{store};

    MenuFixture() { registerScenes(engine); }
    SessionFlags& flags() { return sessionFlags(engine); }

    void loadMenu() { ASSERT_TRUE(engine.loadSceneNow("Menu")); }
    MenuScreen& menu() const { return *engine.scene()->first<MenuScreen>(); }
    LevelScreen& levels() const { return *engine.scene()->first<LevelScreen>(); }
    MenuControls& controls() const { return *engine.scene()->first<MenuControls>(); }

    static bool shown(const SceneObject* o) { return o && o->activeInScene(); }
    static bool press(SceneObject* o) { return o && o->find<Button>() && o->find<Button>()->click(); }
    static bool interactable(const SceneObject* o) { return o->find<Button>()->interactable; }
    static std::string text(const Label* l) { return l ? l->text : std::string("<none>"); }
};

}  // namespace qr
