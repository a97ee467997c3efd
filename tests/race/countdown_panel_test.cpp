// The count-down panel leaves the grid in sight: small, see-through, and clear of the player's bike.
#include <gtest/gtest.h>

#include "app/game_session.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_layout.h"
#include "state/keys.h"

namespace qr {
namespace {

TEST(CountdownPanel, IsSeeThroughAndClearOfTheGrid) {
    auto session = GameSession::withFreshStore();
    Engine& engine = session->engine();
    engine.log().setEchoDebug(false);
    engine.store().setInt(saved::kInstructionsSeen, 1);
    engine.store().setInt(saved::kLevelNumber, 1);
    engine.loadSceneNow("Race");
    while (engine.time().gameTime < 1.0) engine.frame(1.0 / 60.0);
    constexpr float kW = 1280, kH = 720;
    const UiFrame f = layoutUi(*engine.scene(), kW, kH);
    const UiElement* panel = nullptr;
    for (const UiElement& e : f.elements)
        if (e.object->name() == "CounterPanel") panel = &e;
    ASSERT_NE(panel, nullptr) << "the count-down panel is not up";
    EXPECT_NE(panel->colour, 0u) << "drawn in the opaque panel colour";
    EXPECT_LE(panel->colour & 0xffu, 0x60u) << "not see-through";
    // The player's bike sits from just below the screen's middle.
    EXPECT_LT(panel->rect.y + panel->rect.h, kH * 0.4f);
    EXPECT_LT(panel->rect.w * panel->rect.h, kW * kH * 0.03f);
}

}  // namespace
}  // namespace qr
