#pragma once
// The first race's instructions name the keys the player has bound to drive, as the keyboard
// settings show them; they are written each time the instructions come up.
#include <string>

#include "platform/core/component.h"

namespace qr {

class KeyBindings;
class Label;

class InstructionKeys : public Component {
    QR_COMPONENT(InstructionKeys)
public:
    Label* text = nullptr;

protected:
    void onEnable() override;
};

std::string instructionText(const KeyBindings& keys);

}  // namespace qr
