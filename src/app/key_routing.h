#pragma once
// What the back key and the pause key do, for the window's keys and a script's alike: a dialog or
// a full-screen ad that is up takes them first; the scene sees only the rest.
#include "platform/ui/modal_stack.h"
#include "platform/ui/ui_layout.h"

namespace qr {

class KeyRouting {
public:
    struct Back {
        bool forScene = false;  // the scene sees the back key held
        bool taken = false;     // a layer took this press
    };
    // The back key is down or up now, over the layers `modal` follows on `frame`. A press that a
    // layer takes stays the layer's until the key is let go.
    Back back(ModalStack& modal, const UiFrame& frame, bool down);
    // The pause key or a controller's Start: presses the first pause button on screen, through the
    // layers (under a dialog it does there what the back key does). Whether anything was pressed.
    static bool pause(ModalStack& modal, const UiFrame& frame);
    void clear() { wasDown_ = taken_ = false; }

private:
    bool wasDown_ = false, taken_ = false;
};

}  // namespace qr
