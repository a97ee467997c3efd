/*
 * Turns pointer presses, moves and releases into widget changes by remembering, per pointer, which
 * widget it went down on, and separately which text input takes typing. Widgets are remembered
 * rather than their elements, so later calls look them up again in the frame they are given and
 * leave alone a widget that is no longer laid out. Sliders change during press and move, while
 * buttons and toggles wait for the release.
 */
#include "platform/ui/ui_pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"

namespace qr {

namespace {
bool interactable(const UiElement& e) {
    switch (e.kind) {
    case UiKind::Button: return static_cast<const Button*>(e.widget)->interactable;
    case UiKind::Toggle: return static_cast<const Toggle*>(e.widget)->interactable;
    case UiKind::Slider: return static_cast<const Slider*>(e.widget)->interactable;
    case UiKind::TextInput: return static_cast<const TextInput*>(e.widget)->interactable;
    default: return false;
    }
}
}  // namespace

void popCodePoint(std::string& s) {
    // For a two-byte é (C3 A9), A9 is a continuation byte, so the loop goes on; C3 is not, so it
    // ends there.
    while (!s.empty()) {
        auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after the lead byte
    }
}

bool UiPointer::press(const UiFrame& frame, int pointer, float x, float y) {
    const UiElement* e = frame.hit(x, y);
    if (!e) {
        if (pointer == 0) focused_ = nullptr;
        return false;
    }
    if (e->kind == UiKind::Panel || e->kind == UiKind::Image || !interactable(*e)) return true;
    held_[pointer] = e->widget;
    // Pressing a slider leaves the typing focus as it was; a button or toggle ends it.
    if (e->kind == UiKind::TextInput) focused_ = e->widget;
    else if (e->kind != UiKind::Slider)
        focused_ = nullptr;
    if (e->kind == UiKind::Slider) dragSlider(*e, x);
    return true;
}

bool UiPointer::move(const UiFrame& frame, int pointer, float x, float) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return false;
    if (const UiElement* e = frame.find(it->second); e && e->kind == UiKind::Slider && interactable(*e))
        dragSlider(*e, x);
    return true;
}

bool UiPointer::release(const UiFrame& frame, int pointer, float x, float y) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return false;
    const Component* widget = it->second;
    held_.erase(it);
    const UiElement* e = frame.find(widget);
    // The widget must still be top-most: a dialog opened over it since the press makes hit()
    // return another element, which cancels the click.
    if (!e || !e->rect.contains(x, y) || frame.hit(x, y) != e || !interactable(*e)) return true;
    if (e->kind == UiKind::Button) {
        if (static_cast<Button*>(e->widget)->click()) ++clicks_;
    } else if (e->kind == UiKind::Toggle) {
        auto* t = static_cast<Toggle*>(e->widget);
        t->set(!t->isOn);
        ++clicks_;
    }
    return true;
}

void UiPointer::dragSlider(const UiElement& e, float x) {
    auto* s = static_cast<Slider*>(e.widget);
    // With x = 100 and w = 200, a pointer at 150 gives t = 0.25; on a range of 0 to 10 that is
    // 2.5, or 3 in whole numbers.
    float t = e.rect.w > 0 ? std::clamp((x - e.rect.x) / e.rect.w, 0.0f, 1.0f) : 0.0f;
    float v = s->minValue + t * (s->maxValue - s->minValue);
    if (s->wholeNumbers) v = std::round(v);
    // Slider::set fires its handlers even for an equal value, so moves that change nothing stop
    // here.
    if (v != s->value) s->set(v);
}

TextInput* UiPointer::focused(const UiFrame& frame) const {
    const UiElement* e = frame.find(focused_);
    return e && e->kind == UiKind::TextInput ? static_cast<TextInput*>(e->widget) : nullptr;
}

void UiPointer::type(const UiFrame& frame, const std::string& text) {
    if (TextInput* in = focused(frame); in && in->interactable) in->set(in->text + text);
}

void UiPointer::backspace(const UiFrame& frame) {
    if (TextInput* in = focused(frame); in && in->interactable && !in->text.empty()) {
        std::string t = in->text;
        popCodePoint(t);
        in->set(t);
    }
}

const Component* UiPointer::held(const UiFrame& frame, int pointer) const {
    auto it = held_.find(pointer);
    return it != held_.end() && frame.find(it->second) ? it->second : nullptr;
}

}  // namespace qr
