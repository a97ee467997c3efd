/*
 * Keeps the list of open layers in step with what each laid-out frame shows, and moves the
 * keyboard focus along with it. follow() compares the frame's modal spans with the remembered
 * list, restoring focus for layers that went and saving it for layers that came. It also records
 * whether the ad is up, which press(), back() and shortcut() test first, so it has to run after a
 * layout and before they handle keys for that frame.
 */
#include "platform/ui/modal_stack.h"

#include <algorithm>
#include <limits>

#include "platform/ui/modal_layer.h"
#include "platform/ui/widgets.h"

namespace qr {

namespace {
// Its address serves as the ad's identity, so it can sit in the same list as the ModalLayer
// pointers; the value is not read.
const char kFullScreenAd = 0;  // stands for the ad among the layers
}  // namespace

bool ModalStack::follow(const UiFrame& frame, bool fullScreenAd, UiFocus& focus) {
    std::vector<const void*>& now = now_;
    now.clear();
    for (const ModalSpan& m : frame.modals) now.push_back(m.layer);
    if (fullScreenAd) now.push_back(&kFullScreenAd);
    adUp_ = fullScreenAd;
    auto isUp = [&now](const void* l) { return std::find(now.begin(), now.end(), l) != now.end(); };
    // Runs from the top down so that an erase leaves the indices still to visit unchanged. If A
    // saved X and B above it saved Y, closing both chooses Y and then X, the focus from before
    // either opened.
    for (size_t i = open_.size(); i-- > 0;) {
        if (isUp(open_[i].layer)) continue;
        // The top one gives the focus back; one below hands its saved focus to the layer above.
        if (i + 1 == open_.size()) focus.choose(open_[i].savedFocus);
        else
            open_[i + 1].savedFocus = open_[i].savedFocus;
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    bool opened = false;
    // New layers go on in bottom-to-top order, each saving the focus left by the one before. For
    // the ad firstChoice() finds no span and gives nullptr, so nothing is focused beneath it.
    for (const void* l : now) {
        if (std::any_of(open_.begin(), open_.end(), [l](const Open& o) { return o.layer == l; })) continue;
        open_.push_back({l, focus.chosen()});
        focus.choose(firstChoice(frame, l));
        opened = true;
    }
    return opened;
}

// A dialog's back button is the safe first choice; else its first control in reading order.
const Component* ModalStack::firstChoice(const UiFrame& frame, const void* layer) const {
    const auto span = std::find_if(frame.modals.begin(), frame.modals.end(),
                                   [layer](const ModalSpan& m) { return m.layer == layer; });
    if (span == frame.modals.end()) return nullptr;
    if (const Button* back = span->layer->backButton)
        if (const UiElement* e = frame.find(back); e && UiFocus::usable(frame, *e)) return back;
    const Component* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = span->begin; i < span->end; ++i) {
        const UiElement& e = frame.elements[i];
        if (!UiFocus::usable(frame, e)) continue;
        // Height counts four times as much as sideways position: a control centred at (500, 100)
        // scores 900 and comes before one at (100, 220), which scores 980.
        const float score = e.rect.centreY() * 4 + e.rect.centreX();
        if (score < bestScore) bestScore = score, best = e.widget;
    }
    return best;
}

bool ModalStack::press(const UiFrame& frame, UiFocus& focus) {
    if (adUp_) {
        if (closeAd) closeAd();
        return true;
    }
    // The mouse took the focus away: the key shows the dialog's first choice again, pressing nothing.
    if (const ModalSpan* top = frame.topModal(); top && !focus.focused(frame)) {
        focus.choose(firstChoice(frame, top->layer));
        return false;
    }
    return focus.activate(frame);
}

bool ModalStack::back(const UiFrame& frame) {
    if (adUp_) {
        if (closeAd) closeAd();
        return true;
    }
    const ModalSpan* top = frame.topModal();
    if (!top) return false;
    // The key counts as taken even if the dialog has no back button or the button is not in the
    // top layer; otherwise the scene behind would act on it.
    if (Button* b = top->layer->backButton)
        if (const UiElement* e = frame.find(b); e && frame.inTopLayer(*e)) b->click();
    return true;
}

bool ModalStack::shortcut(const UiFrame& frame, Button& control) {
    if (adUp_) return false;
    // A control that was not laid out this frame leaves the key unused.
    const UiElement* e = frame.find(&control);
    if (!e) return false;
    if (frame.inTopLayer(*e)) return control.click();
    return back(frame);
}

}  // namespace qr
