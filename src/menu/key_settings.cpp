/*
 * Turns a press on a key button into a saved binding. chooseKey marks one action as waiting,
 * onFrame takes the next key press and rebinds that action, and stopChoosing ends the wait and
 * redraws the captions. The wait is held in two places, choosing here and choosingKey in the
 * engine's input state, so the two have to change together.
 */
#include "menu/key_settings.h"

#include <string>
#include <utility>

#include "menu/screen_switches.h"
#include "platform/core/engine.h"
#include "platform/ui/key_bindings.h"
#include "state/saved_bindings.h"

namespace qr {

QR_DESCRIBE(KeySettings) {
    c.field("KeysScr", &KeySettings::keysPanel)
        .field("KeyButtons", &KeySettings::keyButtons)
        .field("choosing", &KeySettings::choosing);
    c.method("ChooseKey", &KeySettings::chooseKey).method("ResetKeys", &KeySettings::resetKeys);
}

ActiveBindings* KeySettings::bindings() const { return engine().service<ActiveBindings>(); }

void KeySettings::showKeys() {
    const ActiveBindings* b = bindings();
    for (size_t k = 0; k < keyButtons.size() && k < kDriveKeys.size(); ++k) {
        Label* caption = keyButtons[k] ? keyButtons[k]->find<Label>() : nullptr;
        if (static_cast<int>(k) == choosing) setText(caption, kWaitingCaption);
        else
            setText(caption, b ? b->current.text(kDriveKeys[k].action) : std::string());
    }
}

void KeySettings::chooseKey(int i) {
    if (i < 0 || static_cast<size_t>(i) >= kDriveKeys.size() || !bindings()) {
        engine().log().error("There is no drive action " + std::to_string(i) + " to choose a key for.");
        return;
    }
    choosing = i;
    engine().input().choosingKey = true;
    showKeys();
}

void KeySettings::stopChoosing() {
    if (choosing < 0) return;
    choosing = -1;
    engine().input().choosingKey = false;
    showKeys();
}

void KeySettings::onFrame() {
    if (choosing < 0) return;
    ActiveBindings* b = bindings();
    if (!b || !keysPanel || !keysPanel->activeInScene()) return stopChoosing();
    InputState& in = engine().input();
    in.choosingKey = true;
    // Taking the key leaves 0 behind, so one press is handled once.
    const int key = std::exchange(in.keyPressed, 0);
    if (key == 0) return;
    // Tested ahead of the reserved keys, so a back key ends the wait even if it is reserved too.
    if (isBackKey(key)) return stopChoosing();
    if (reservedKey(key) || keyName(key).empty()) return;  // not one to drive with: keep waiting
    b->current.rebind(kDriveKeys[static_cast<size_t>(choosing)].action, key);
    saveBindings(engine().store(), b->current, b->configured);
    stopChoosing();
}

void KeySettings::resetKeys() {
    if (ActiveBindings* b = bindings()) b->current = b->configured;
    forgetSavedBindings(engine().store());
    // Cleared here because stopChoosing returns early when nothing is waiting, and the captions
    // must be redrawn in that case too.
    choosing = -1;
    engine().input().choosingKey = false;
    showKeys();
}

}  // namespace qr
