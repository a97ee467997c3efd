// The quit dialogs of the menu and of the results screen put their answers on the same sides, so a
// player who learnt one does not quit by mistake in the other.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_session.h"
#include "platform/core/scene_object.h"
#include "platform/store/memory_store.h"
#include "platform/ui/ui_layout.h"
#include "state/keys.h"

namespace qr {
namespace {

const UiElement* named(const UiFrame& f, const char* name) {
    for (const UiElement& e : f.elements)
        if (e.kind == UiKind::Button && e.object->name() == name) return &e;
    return nullptr;
}

struct QuitDialogCase {
    const char* scene;
    const char* no;
    const char* yes;
};

TEST(QuitDialogs, NoIsOnTheLeftAndYesOnTheRightInEveryScene) {
    const QuitDialogCase cases[] = {{"Menu", "QuitNoBtn", "QuitYesBtn"}, {"Ending", "QuitNo", "QuitYes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        GameSession session(std::make_unique<MemoryStore>());
        Engine& e = session.engine();
        e.store().setInt(saved::kMenuLoads, 2);
        ASSERT_TRUE(e.loadSceneNow(c.scene));
        e.input().backHeld = true;
        e.frame(1.0 / 60);
        e.input().backHeld = false;
        const UiFrame f = layoutUi(*e.scene(), 1280, 720);
        const UiElement* no = named(f, c.no);
        const UiElement* yes = named(f, c.yes);
        ASSERT_TRUE(no && yes);
        EXPECT_LT(no->rect.x + no->rect.w, yes->rect.x);
        EXPECT_FLOAT_EQ(no->rect.centreY(), yes->rect.centreY());
    }
}

}  // namespace
}  // namespace qr
