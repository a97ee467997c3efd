#pragma once
// Helpers for the "Menu" scene's builder files: panels, labels and buttons with a caption.
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/widgets.h"

namespace qr::menu_build {

inline SceneObject& node(Scene& s, std::string name, SceneObject* parent, bool active = true) {
    SceneObject& o = s.create(std::move(name), parent);
    o.setActive(active);
    return o;
}

inline Label& label(Scene& s, std::string name, SceneObject* parent, std::string text, bool active = true) {
    Label& l = node(s, std::move(name), parent, active).add<Label>();
    l.text = std::move(text);
    return l;
}

// The caption is a label on the button's own object.
inline Button& button(Scene& s, std::string name, SceneObject* parent, std::string caption, bool active = true) {
    SceneObject& o = node(s, std::move(name), parent, active);
    o.add<Label>().text = std::move(caption);
    return o.add<Button>();
}

inline Image& image(Scene& s, std::string name, SceneObject* parent, std::string look, bool active = true) {
    Image& i = node(s, std::move(name), parent, active).add<Image>();
    i.look = std::move(look);
    return i;
}

// Scene navigation: shows one object and hides another.
inline auto swap(SceneObject* show, SceneObject* hide) {
    return [show, hide] {
        hide->setActive(false);
        show->setActive(true);
    };
}

}  // namespace qr::menu_build
