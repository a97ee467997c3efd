#include "app/key_routing.h"

#include <array>

#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"

namespace qr {

namespace {
// By the button's object name: the first of them on screen, so that the pause key resumes from
// the pause panel.
constexpr std::array<const char*, 2> kPauseButtons{"ResumeButton", "PauseButton"};
}  // namespace

KeyRouting::Back KeyRouting::back(ModalStack& modal, const UiFrame& frame, bool down) {
    Back b;
    if (!down) taken_ = false;
    else if (!wasDown_ && modal.back(frame))
        taken_ = b.taken = true;
    wasDown_ = down;
    b.forScene = down && !taken_;
    return b;
}

bool KeyRouting::pause(ModalStack& modal, const UiFrame& frame) {
    for (const char* name : kPauseButtons)
        for (const UiElement& e : frame.elements)
            if (e.kind == UiKind::Button && e.object->name() == name)
                return modal.shortcut(frame, *static_cast<Button*>(e.widget));
    return false;
}

}  // namespace qr
