#pragma once
// Helpers for the "Menu" scene's builder files: panels, labels, images and captioned buttons at
// their place on screen.
#include <string>

#include "scenes/scene_building.h"

namespace qr::menu_build {

// A rectangle on the 1280x720 reference screen, relative to the parent's rectangle.
struct At {
    Anchor anchor;
    float x, y, w, h;
};

inline constexpr At kFullScreen{Anchor::Center, 0, 0, 1280, 720};

inline SceneObject& node(Scene& s, std::string name, SceneObject* parent, At at, bool active = true) {
    SceneObject& o = uiObject(s, std::move(name), parent, at.anchor, at.x, at.y, at.w, at.h);
    o.setActive(active);
    return o;
}

inline Label& label(Scene& s, std::string name, SceneObject* parent, std::string text, At at, bool active = true) {
    Label& l = node(s, std::move(name), parent, at, active).add<Label>();
    l.text = std::move(text);
    return l;
}

// The caption is a label on the button's own object.
inline Button& button(Scene& s, std::string name, SceneObject* parent, std::string caption, At at, bool active = true) {
    Button& b = uiButton(s, std::move(name), parent, std::move(caption), at.anchor, at.x, at.y, at.w, at.h);
    b.object().setActive(active);
    return b;
}

inline Image& image(Scene& s, std::string name, SceneObject* parent, std::string look, At at, bool active = true) {
    Image& i = node(s, std::move(name), parent, at, active).add<Image>();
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
