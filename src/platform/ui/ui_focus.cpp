/*
 * Remembers one chosen widget by pointer and looks it up again in the frame passed to each call.
 * focused() returns it while usable() accepts its element; move() and activate() go through that
 * check before touching the widget. Directional moves score the usable elements and take the
 * lowest score, except that a focused slider uses left and right to change its value.
 */
#include "platform/ui/ui_focus.h"

#include <cmath>
#include <limits>

#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"

namespace qr {

// The element must belong to f.elements itself, because the hit test compares addresses; a copy
// would never match.
bool UiFocus::usable(const UiFrame& f, const UiElement& e) {
    bool live = false;
    switch (e.kind) {
    case UiKind::Button: live = static_cast<const Button*>(e.widget)->interactable && e.widget->enabled(); break;
    case UiKind::Toggle: live = static_cast<const Toggle*>(e.widget)->interactable; break;
    case UiKind::Slider: live = static_cast<const Slider*>(e.widget)->interactable; break;
    default: return false;
    }
    // Only what a press at its centre would reach: nothing covers it.
    return live && f.hit(e.rect.centreX(), e.rect.centreY()) == &e;
}

const Component* UiFocus::focused(const UiFrame& frame) const {
    // The remembered pointer is only compared here, not followed, so a widget that has left the
    // frame is simply not found.
    const UiElement* e = frame.find(focus_);
    return e && usable(frame, *e) ? focus_ : nullptr;
}

void UiFocus::move(const UiFrame& frame, FocusMove dir) {
    const UiElement* from = focused(frame) ? frame.find(focus_) : nullptr;
    if (from && from->kind == UiKind::Slider && (dir == FocusMove::Left || dir == FocusMove::Right)) {
        auto* s = static_cast<Slider*>(from->widget);
        // A slider over whole numbers moves by 1, others by a tenth of their range: 0 to 50 moves
        // by 5.
        float step = s->wholeNumbers ? 1.0f : (s->maxValue - s->minValue) * 0.1f;
        s->set(s->value + (dir == FocusMove::Right ? step : -step));
        return;
    }
    const UiElement* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const UiElement& e : frame.elements) {
        if (&e == from || !usable(frame, e)) continue;
        float score;
        if (!from) {
            score = e.rect.centreY() * 4 + e.rect.centreX();  // reading order
        } else {
            float dx = e.rect.centreX() - from->rect.centreX(), dy = e.rect.centreY() - from->rect.centreY();
            float along = dir == FocusMove::Right  ? dx
                          : dir == FocusMove::Left ? -dx
                          : dir == FocusMove::Down ? dy
                                                   : -dy;
            float across = (dir == FocusMove::Left || dir == FocusMove::Right) ? dy : dx;
            // Skips controls behind the current one or level with it to within a pixel, which do
            // not lie in that direction.
            if (along <= 1.0f) continue;
            // Straying sideways costs double: moving right, a control 100 away and 10 off the line
            // scores 120 and beats one 60 away and 40 off, which scores 140.
            score = along + 2.0f * std::abs(across);
        }
        if (score < bestScore) bestScore = score, best = &e;
    }
    // With no candidate the choice stays as it was.
    if (best) focus_ = best->widget;
}

bool UiFocus::activate(const UiFrame& frame) {
    const UiElement* e = focused(frame) ? frame.find(focus_) : nullptr;
    if (!e) return false;
    if (e->kind == UiKind::Button) return static_cast<Button*>(e->widget)->click();
    if (e->kind == UiKind::Toggle) {
        auto* t = static_cast<Toggle*>(e->widget);
        t->set(!t->isOn);
        return true;
    }
    // A focused slider has no press action, so the press is reported as unused.
    return false;
}

}  // namespace qr
