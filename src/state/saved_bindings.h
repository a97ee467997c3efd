#pragma once
// The drive keys the player chose on the settings screen, one saved string key per action
// ("key_gas" holds "Up,W"); an action the player left as the configuration has it has no key.
#include <string>

#include "platform/ui/key_bindings.h"

namespace qr {

class KeyStore;
class Log;

// The player's saved choices over `base`; a bad saved value is logged and left out.
KeyBindings withSavedBindings(KeyBindings base, const KeyStore& store, Log& log);
// Saves the actions whose keys differ from `configured`; the others follow the file again.
void saveBindings(KeyStore& store, const KeyBindings& b, const KeyBindings& configured);
void forgetSavedBindings(KeyStore& store);

}  // namespace qr
