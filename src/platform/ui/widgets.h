#pragma once
// User-interface widget state. The renderer draws it; scenes, scripts and input change it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace qr {

// Where a widget or panel sits on screen: a rectangle in a 1280x720 reference frame, offset from
// an anchor point of the screen (or of its parent's rectangle) so layouts follow the screen's edges.
// The renderer scales the reference frame to the window.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UiRect : public Component {
    QR_COMPONENT(UiRect)
public:
    Anchor anchor = Anchor::Center;
    float x = 0, y = 0;     // offset of the rectangle's centre from the anchor, +y downward
    float w = 160, h = 48;  // size in reference pixels
    float fontScale = 1.0f;
    unsigned color = 0;  // 0xRRGGBBAA background; 0 means the widget's default look
    UiRect& at(Anchor a, float cx, float cy, float width, float height) {
        anchor = a, x = cx, y = cy, w = width, h = height;
        return *this;
    }
};

// A call of a component's registered handler, as a button or slider is wired in the scene.
struct HandlerBinding {
    Component* target = nullptr;
    std::string method;
    std::optional<int> argument;  // handlers take no argument or one integer

    // Calls the handler; false (and an error line) when it cannot be resolved. The widget's
    // new value is passed to a handler that takes one of that type.
    bool fire() const;
    bool fire(float value) const;
    bool fire(bool value) const;
    bool fire(const std::string& value) const;
};

class Label : public Component {
    QR_COMPONENT(Label)
public:
    std::string text;
    // Drawn instead of text where text would not fit at the smallest readable size (a narrow window).
    std::string shortText;
    unsigned textColour = 0;  // 0xRRGGBBAA; 0 for the usual white
    // Long text breaks into lines at a readable size instead of shrinking to one line; when it
    // overflows, its last lines (where typing goes on) are the ones shown.
    bool wrap = false;
};

class Button : public Component {
    QR_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<HandlerBinding> onClick;
    // Scene wiring that needs no component (opening a panel, closing a dialog).
    std::vector<std::function<void()>> sceneActions;

    Button& bind(Component& target, std::string method) {
        onClick.push_back({&target, std::move(method), std::nullopt});
        return *this;
    }
    Button& bind(Component& target, std::string method, int argument) {
        onClick.push_back({&target, std::move(method), argument});
        return *this;
    }
    Button& also(std::function<void()> action) {
        sceneActions.push_back(std::move(action));
        return *this;
    }
    // A player's click: nothing happens unless the button is active and interactable.
    bool click();
};

class Toggle : public Component {
    QR_COMPONENT(Toggle)
public:
    bool isOn = false;
    bool interactable = true;
    std::vector<HandlerBinding> onChange;  // fired with the new isOn
    std::vector<std::function<void(bool)>> sceneActions;
    void set(bool on);
};

class Slider : public Component {
    QR_COMPONENT(Slider)
public:
    float value = 0, minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::vector<HandlerBinding> onChange;  // fired with the new value
    // Moves the slider (clamped to its range) and fires its change handlers.
    void set(float v);
};

class Image : public Component {
    QR_COMPONENT(Image)
public:
    float fillAmount = 1.0f;
    std::string look;  // what the renderer draws: "star", "panel", ...
};

// A screen layer shown while its component is enabled.
class Canvas : public Component {
    QR_COMPONENT(Canvas)
public:
    int order = 0;
};

class TextInput : public Component {
    QR_COMPONENT(TextInput)
public:
    std::string text;
    Label* textLabel = nullptr;  // the label that shows what was typed
    size_t maxLength = 64;
    bool interactable = true;
    std::vector<HandlerBinding> onChange;  // fired with the new text
    // Replaces the text (cut to maxLength code points) and fires the change handlers.
    void set(const std::string& newText);
};

}  // namespace qr
