#pragma once
// Moving between controls with arrow keys or a controller's d-pad, and pressing the chosen one,
// for players without a mouse or touch screen.
#include "platform/ui/ui_layout.h"

namespace qr {

enum class FocusMove { Up, Down, Left, Right };

class UiFocus {
public:
    // To the nearest control in that direction; with none chosen yet (or the chosen one gone or
    // covered), to the top-left control on screen. A chosen slider moves its value left and right.
    void move(const UiFrame& frame, FocusMove direction);
    // Presses the chosen control; false when there is none.
    bool activate(const UiFrame& frame);
    // The chosen control while it is on screen and not covered.
    const Component* focused(const UiFrame& frame) const;
    void clear() { focus_ = nullptr; }
    // The chosen control as it was set, on screen or not; and setting it (a dialog's default).
    const Component* chosen() const { return focus_; }
    void choose(const Component* control) { focus_ = control; }
    // Whether a press at the control's centre reaches it: it is live and nothing covers it.
    static bool usable(const UiFrame& frame, const UiElement& e);

private:
    const Component* focus_ = nullptr;
};

}  // namespace qr
