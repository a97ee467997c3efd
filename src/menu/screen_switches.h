#pragma once
// Null-tolerant switching of the scene objects and labels a screen refers to.
#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"

namespace qr {

inline void setShown(SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

inline void setText(Label* l, std::string text) {
    if (l) l->text = std::move(text);
}

}  // namespace qr
