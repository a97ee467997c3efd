#pragma once
// The layers that own every input while they are up, bottom to top: the scene's modal dialogs in
// the order they opened, and a full-screen ad above them all. Keyboard and controller focus moves
// into a layer when it opens and back to where it was when it closes; the press and back keys,
// like pointer presses, reach the top layer alone.
#include <functional>
#include <vector>

#include "platform/ui/ui_focus.h"

namespace qr {

class Button;

class ModalStack {
public:
    // The full-screen ad's close button.
    std::function<void()> closeAd;

    // After each layout: follows the layers that opened and closed; true when one opened.
    bool follow(const UiFrame& frame, bool fullScreenAd, UiFocus& focus);
    bool up() const { return !open_.empty(); }
    bool adUp() const { return adUp_; }
    // Enter, Space or a controller's A: presses the chosen control, or closes the ad; in a dialog
    // with nothing chosen it chooses the dialog's first choice.
    bool press(const UiFrame& frame, UiFocus& focus);
    // The back key went down: the top layer takes it (the ad closes, a dialog's back button is
    // pressed) and true is returned; false when no layer is up, so the scene has it.
    bool back(const UiFrame& frame);
    // A key bound to a control (P to pause): presses it while nothing covers it; under a dialog it
    // does what the back key does there, so the same key closes what it opened.
    bool shortcut(const UiFrame& frame, Button& control);
    // A new scene: no layer is open and no focus is saved.
    void clear() {
        open_.clear();
        adUp_ = false;
    }

private:
    struct Open {
        const void* layer;            // a ModalLayer, or the full-screen ad
        const Component* savedFocus;  // what had the focus when it opened
    };
    const Component* firstChoice(const UiFrame& frame, const void* layer) const;
    std::vector<Open> open_;
    std::vector<const void*> now_;  // the layers up in the frame being followed, kept to reuse
    bool adUp_ = false;
};

}  // namespace qr
