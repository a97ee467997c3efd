/*
 * Lays the player's saved drive keys over a base set and writes them back, going through
 * kDriveKeys one action at a time. Only differences are stored, so an action without a saved key
 * keeps its base binding.
 */
#include "state/saved_bindings.h"

#include "platform/core/key_store.h"
#include "platform/core/log.h"
#include "state/keys.h"

namespace qr {

KeyBindings withSavedBindings(KeyBindings base, const KeyStore& store, Log& log) {
    for (const DriveKeyInfo& k : kDriveKeys) {
        const SavedKey key = driveKeyBinding(k.action);
        if (!store.has(key)) continue;
        std::string why;
        std::optional<KeyList> keys = parseKeyList(splitKeyNames(store.getString(key)), why);
        if (!keys) {
            log.error("Saved key '" + std::string(key.name()) + "' " + why + "; " + k.caption + " stays on " +
                      base.text(k.action) + ".");
            // One bad value costs only its own action; the loop goes on to the rest.
            continue;
        }
        base.set(k.action, std::move(*keys));
    }
    return base;
}

void saveBindings(KeyStore& store, const KeyBindings& b, const KeyBindings& configured) {
    for (const DriveKeyInfo& k : kDriveKeys) {
        // Removing the key also clears an earlier choice once the player returns to the configured
        // one.
        if (b.keys(k.action) == configured.keys(k.action)) store.remove(driveKeyBinding(k.action));
        else
            store.setString(driveKeyBinding(k.action), joinKeyNames(b.keys(k.action)));
    }
}

void forgetSavedBindings(KeyStore& store) {
    for (const DriveKeyInfo& k : kDriveKeys) store.remove(driveKeyBinding(k.action));
}

}  // namespace qr
