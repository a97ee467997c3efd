#pragma once
// Small helpers for scene builders: panels, labels and buttons with their screen rectangles.
#include <string>

#include "platform/core/key_store.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "state/saved_int_label.h"

namespace qr {

// Loading screens hide the scene behind them.
inline constexpr unsigned kLoadingBackdrop = 0x0B1020FF;

inline SceneObject& uiObject(Scene& s, std::string name, SceneObject* parent, Anchor a, float x, float y, float w,
                             float h) {
    SceneObject& o = s.create(std::move(name), parent);
    o.add<UiRect>().at(a, x, y, w, h);
    return o;
}

inline Label& uiLabel(Scene& s, std::string name, SceneObject* parent, std::string text, Anchor a, float x, float y,
                      float w, float h) {
    Label& l = uiObject(s, std::move(name), parent, a, x, y, w, h).add<Label>();
    l.text = std::move(text);
    return l;
}

// A button with its caption: a label on the button's own object.
inline Button& uiButton(Scene& s, std::string name, SceneObject* parent, std::string caption, Anchor a, float x,
                        float y, float w, float h) {
    SceneObject& o = uiObject(s, name, parent, a, x, y, w, h);
    Button& b = o.add<Button>();
    Label& l = o.add<Label>();
    l.text = std::move(caption);
    return b;
}

// The label shows the saved integer `key` whenever it changes and whenever its screen opens.
inline Label& showsSaved(Label& l, SavedKey key) {
    SavedIntLabel& s = l.object().add<SavedIntLabel>();
    s.key = std::string(key.name());
    s.label = &l;
    return l;
}

inline SceneObject& switchedOff(SceneObject& o) {
    o.setActive(false);
    return o;
}

}  // namespace qr
