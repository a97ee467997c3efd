/*
 * Writes the driving instructions with the names of the keys in use. The text is rebuilt each time
 * the component is enabled, so a changed binding shows the next time.
 */
#include "race/instruction_keys.h"

#include "platform/core/engine.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/widgets.h"

namespace qr {

QR_DESCRIBE(InstructionKeys) { c.field("InstructionText", &InstructionKeys::text); }

// Only the key names vary, and each is looked up during the call, so the result does not follow
// later changes to keys.
std::string instructionText(const KeyBindings& keys) {
    std::string t = "Steer with " + keys.text(DriveKey::SteerLeft) + " and " + keys.text(DriveKey::SteerRight);
    t += ", hold " + keys.text(DriveKey::Gas) + " to go, " + keys.text(DriveKey::Brake) + " to slow down.\n";
    t += "Reach the finish line first.\n";
    t += "Nitro (" + keys.text(DriveKey::Nitro) + ") gives a burst of speed.\n";
    t += "On a touch screen, the on-screen controls do the same.";
    return t;
}

void InstructionKeys::onEnable() {
    if (!text) return;
    // Without the player's bindings (a bare engine) the game's own keys drive.
    const ActiveBindings* bindings = engine().service<ActiveBindings>();
    // The returned string owns its text, so the temporary default bindings may end with this
    // statement.
    text->text = instructionText(bindings ? bindings->current : KeyBindings());
}

}  // namespace qr
