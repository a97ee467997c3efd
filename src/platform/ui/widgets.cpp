/*
 * Stores a widget's new state and passes it on to whatever is bound to it. The setters write the
 * value before firing, so a handler that reads the widget back sees the new state. A binding looks
 * its method up by name in the target's class description at every firing, tries the form that
 * takes the widget's value, and otherwise falls back to the plain call.
 */
#include "platform/ui/widgets.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace qr {

namespace {
bool unresolved(const HandlerBinding& b) {
    if (b.target)
        b.target->engine().log().error("Control bound to unknown handler " + b.target->classInfo().name() + "." +
                                       b.method + "; the control did nothing.");
    return false;
}
}  // namespace

bool HandlerBinding::fire() const {
    if (!target) return false;
    const MethodInfo* m = target->classInfo().method(method);
    // A stored argument needs the integer form and a binding without one needs the plain form;
    // neither stands in for the other. The comma makes the result true once the handler has run.
    if (m && argument && m->callInt) return m->callInt(*target, *argument), true;
    if (m && !argument && m->call) return m->call(*target), true;
    return unresolved(*this);
}

bool HandlerBinding::fire(float value) const {
    const MethodInfo* m = target ? target->classInfo().method(method) : nullptr;
    // A stored argument takes precedence over the slider's value: the binding then goes through
    // fire(), which passes the fixed integer.
    if (m && !argument && m->callFloat) return m->callFloat(*target, value), true;
    return fire();
}

bool HandlerBinding::fire(bool value) const {
    const MethodInfo* m = target ? target->classInfo().method(method) : nullptr;
    if (m && !argument && m->callBool) return m->callBool(*target, value), true;
    return fire();
}

bool HandlerBinding::fire(const std::string& value) const {
    const MethodInfo* m = target ? target->classInfo().method(method) : nullptr;
    if (m && !argument && m->callText) return m->callText(*target, value), true;
    return fire();
}

QR_DESCRIBE(UiRect) {
    c.field("anchor", &UiRect::anchor)
        .field("x", &UiRect::x)
        .field("y", &UiRect::y)
        .field("w", &UiRect::w)
        .field("h", &UiRect::h);
}

QR_DESCRIBE(Label) { c.field("text", &Label::text).field("shortText", &Label::shortText); }

QR_DESCRIBE(Button) { c.field("interactable", &Button::interactable); }

bool Button::click() {
    if (!object().activeInScene() || !interactable || !enabled()) return false;
    for (auto& b : onClick) b.fire();
    for (auto& a : sceneActions) a();
    return true;
}

QR_DESCRIBE(Toggle) { c.field("isOn", &Toggle::isOn).field("interactable", &Toggle::interactable); }

void Toggle::set(bool on) {
    // Setting the same state again fires nothing, so a handler may set the toggle to the value it
    // was just given without looping.
    if (isOn == on) return;
    isOn = on;
    for (auto& b : onChange) b.fire(on);
    for (auto& a : sceneActions) a(on);
}

QR_DESCRIBE(Slider) {
    c.field("value", &Slider::value).field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue);
}

void Slider::set(float v) {
    v = std::clamp(v, minValue, maxValue);
    // The cast cuts toward zero, so half is first added away from zero: 2.5 becomes 3 and -2.5
    // becomes -3.
    if (wholeNumbers) v = static_cast<float>(static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f)));
    value = v;
    for (auto& b : onChange) b.fire(v);
}

QR_DESCRIBE(Image) { c.field("fillAmount", &Image::fillAmount).field("look", &Image::look); }

QR_DESCRIBE(Canvas) { c.field("order", &Canvas::order); }

QR_DESCRIBE(TextInput) {
    c.field("text", &TextInput::text)
        .field("textLabel", &TextInput::textLabel)
        .field("interactable", &TextInput::interactable);
}

void TextInput::set(const std::string& newText) {
    // Cut on a code-point boundary so a long UTF-8 name never ends in half a character.
    std::string t;
    size_t points = 0;
    for (size_t i = 0; i < newText.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(newText[i]);
        // Only bytes that start a character are counted. With maxLength 2, "aéb" keeps a and both
        // bytes of é, then stops at b.
        if ((ch & 0xC0) != 0x80) {
            if (points == maxLength) break;
            ++points;
        }
        t += newText[i];
    }
    text = t;
    // The label is updated before the handlers run, so they find it already showing the new text.
    if (textLabel) textLabel->text = text;
    for (auto& b : onChange) b.fire(text);
}

}  // namespace qr
