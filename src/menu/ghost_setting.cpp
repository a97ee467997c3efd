/*
 * Flips the saved ghost key between 0 and 1 and shows one of two buttons to match. The key is read
 * again at each enable and each flip, so no copy of it is kept here.
 */
#include "menu/ghost_setting.h"

#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/core/scene_object.h"
#include "state/keys.h"

namespace qr {

QR_DESCRIBE(GhostSetting) {
    c.field("onButton", &GhostSetting::onButton).field("offButton", &GhostSetting::offButton);
    c.method("GhostsBtn", &GhostSetting::flip);
}

void GhostSetting::onEnable() { showState(); }

void GhostSetting::flip() {
    KeyStore& store = engine().store();
    store.setInt(saved::kGhostsOff, store.getInt(saved::kGhostsOff) != 0 ? 0 : 1);
    showState();
}

void GhostSetting::showState() {
    // The key stores "off", so 0 means on.
    const bool on = engine().store().getInt(saved::kGhostsOff) == 0;
    if (onButton) onButton->setActive(on);
    if (offButton) offButton->setActive(!on);
}

}  // namespace qr
