#pragma once
// Presses, drags and typing on the laid-out widgets: a press captures the top-most widget under
// it, a release over the same widget clicks it, a slider follows its pointer, a pressed text
// input takes the keyboard. Several pointers (fingers) act at once; each holds one widget.
#include <map>
#include <string>

#include "platform/ui/ui_layout.h"

namespace qr {

class TextInput;

class UiPointer {
public:
    // Each returns true when the pointer landed on (or holds) a widget, so it is not a drive
    // control press.
    bool press(const UiFrame& frame, int pointer, float x, float y);
    bool move(const UiFrame& frame, int pointer, float x, float y);
    bool release(const UiFrame& frame, int pointer, float x, float y);

    // Typing into the focused text input (UTF-8).
    void type(const UiFrame& frame, const std::string& text);
    void backspace(const UiFrame& frame);
    void unfocus() { focused_ = nullptr; }
    // The focused input if it is still on screen.
    TextInput* focused(const UiFrame& frame) const;

    // The widget a pointer holds down, if it is still on screen (for the pressed look).
    const Component* held(const UiFrame& frame, int pointer) const;
    // Buttons and toggles clicked so far (for the click sound).
    int clicks() const { return clicks_; }
    void clear() {
        held_.clear();
        focused_ = nullptr;
    }

private:
    void dragSlider(const UiElement& e, float x);
    std::map<int, const Component*> held_;
    const Component* focused_ = nullptr;
    int clicks_ = 0;
};

// Removes the last UTF-8 code point.
void popCodePoint(std::string& s);

}  // namespace qr
