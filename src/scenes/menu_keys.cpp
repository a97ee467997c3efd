// The keyboard screen over the settings: a row per drive action with its keys on a button that
// waits for a new key, and reset and close.
#include <string>

#include "menu/key_settings.h"
#include "menu/menu_controls.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/modal_layer.h"
#include "scenes/menu_building.h"
#include "scenes/menu_scene.h"

namespace qr {

using namespace menu_build;

namespace {
constexpr float kFirstRowY = 120, kRowStep = 64;
}  // namespace

// Fills the hidden screen that buildMenuScene has already made. KeySettings goes on the root, not
// on this screen, so switching the screen off does not switch off the object that carries it.
void buildKeysScreen(MenuSceneParts& p) {
    Scene& s = p.scene;
    SceneObject* screen = p.keys;
    KeySettings& keys = p.root->add<KeySettings>();
    keys.keysPanel = screen;
    label(s, "KeysTitle", screen, "Keyboard", {Anchor::Top, 0, 50, 320, 56});
    for (size_t k = 0; k < kDriveKeys.size(); ++k) {
        const std::string name = kDriveKeys[k].name;
        // Rows are 64 apart and 52 high, which leaves a gap of 12; the third row (k = 2) sits at
        // 120 + 2 * 64 = 248.
        const float y = kFirstRowY + kRowStep * static_cast<float>(k);
        label(s, "KeyCaption_" + name, screen, kDriveKeys[k].caption, {Anchor::Top, -190, y, 280, 52});
        Button& b = button(s, "KeyBtn_" + name, screen, "", {Anchor::Top, 150, y, 340, 52});
        // The row index is both the argument of ChooseKey and the button's place in keyButtons, so
        // the buttons must be added one per entry, in the order of kDriveKeys.
        b.bind(keys, "ChooseKey", static_cast<int>(k));
        keys.keyButtons.push_back(&b.object());
    }
    p.controls->keysResetButton = &button(s, "KeysResetBtn", screen, "Reset", {Anchor::BottomLeft, 140, -45, 200, 60})
                                       .bind(keys, "ResetKeys")
                                       .object();
    // The callback copies the screen pointer, because p is a local of buildMenuScene and is gone
    // by the time the button is clicked.
    Button& close =
        button(s, "KeysCloseBtn", screen, "Close", {Anchor::BottomRight, -140, -45, 200, 60}).also([screen] {
            screen->setActive(false);
        });
    p.controls->keysCloseButton = &close.object();
    screen->add<ModalLayer>().backButton = &close;
}

}  // namespace qr
