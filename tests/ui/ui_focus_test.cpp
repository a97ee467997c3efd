// Choosing and pressing controls with arrow keys or a d-pad.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/memory_store.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/widgets.h"

namespace qr {
namespace {

// A small menu for moving the choice about: Play and Shop in the upper row, Settings, a locked
// button and a slider in the lower one, and a hidden dialog over them all. The counters show which
// button was really pressed.
struct Choosing : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    Button *play = nullptr, *shop = nullptr, *settings = nullptr, *off = nullptr, *yes = nullptr;
    Slider* quality = nullptr;
    SceneObject* dialog = nullptr;
    int plays = 0, yeses = 0;
    UiFocus focus;

    void SetUp() override {
        engine.registerScene("T", [this](Scene& s) {
            SceneObject& screen = s.create("Screen");
            screen.add<UiRect>().at(Anchor::Center, 0, 0, 1280, 720);
            // Places a 160 x 60 control by its centre, measured from the parent's top left corner:
            // Play at 200, 100 spans 120..280 x 70..130.
            auto at = [&](const char* n, SceneObject* parent, float x, float y) -> SceneObject& {
                SceneObject& o = s.create(n, parent);
                o.add<UiRect>().at(Anchor::TopLeft, x, y, 160, 60);
                return o;
            };
            play = &at("Play", &screen, 200, 100).add<Button>();
            play->also([this] { ++plays; });
            shop = &at("Shop", &screen, 600, 100).add<Button>();
            settings = &at("Settings", &screen, 200, 400).add<Button>();
            off = &at("Locked", &screen, 400, 400).add<Button>();
            off->interactable = false;
            quality = &at("Quality", &screen, 600, 400).add<Slider>();
            quality->maxValue = 4, quality->wholeNumbers = true, quality->value = 2;
            dialog = &s.create("Dialog", &screen);
            dialog->add<UiRect>().at(Anchor::Center, 0, 0, 1280, 720);
            // A full-size container without a background takes no presses, so the dialog gets a
            // colour to cover the menu.
            dialog->find<UiRect>()->color = 0x000000C0;
            yes = &at("Yes", dialog, 640, 360).add<Button>();
            yes->also([this] { ++yeses; });
            dialog->setActive(false);
        });
        ASSERT_TRUE(engine.loadSceneNow("T"));
    }
    // A frame is a snapshot: lay out again after showing or hiding anything.
    UiFrame frame() { return layoutUi(*engine.scene(), 1280, 720); }
};

TEST_F(Choosing, ArrowsMoveToTheNearestUsableControlAndEnterPressesIt) {
    // Nothing is shown or hidden in this test, so one frame serves for all the moves.
    UiFrame f = frame();
    EXPECT_FALSE(focus.activate(f));  // nothing chosen yet
    focus.move(f, FocusMove::Down);   // starts at the top left
    EXPECT_EQ(focus.focused(f), play);
    focus.move(f, FocusMove::Right);
    EXPECT_EQ(focus.focused(f), shop);
    focus.move(f, FocusMove::Right);  // nothing further right
    EXPECT_EQ(focus.focused(f), shop);
    // The slider is straight below Shop at x 600; the locked button at x 400 is off to the side
    // and not interactable besides.
    focus.move(f, FocusMove::Down);  // the slider below, not the locked button
    EXPECT_EQ(focus.focused(f), quality);
    // One press is one whole step, from 2 to 1, and the choice stays on the slider.
    focus.move(f, FocusMove::Left);  // a chosen slider takes left and right itself
    EXPECT_FLOAT_EQ(quality->value, 1);
    // Up is not taken by the slider, so it leads back to Shop, and Left from there to Play.
    focus.move(f, FocusMove::Up);
    focus.move(f, FocusMove::Left);
    EXPECT_EQ(focus.focused(f), play);
    EXPECT_TRUE(focus.activate(f));
    EXPECT_EQ(plays, 1);
}

TEST_F(Choosing, AnOpenDialogKeepsTheChoiceInsideIt) {
    UiFrame f = frame();
    focus.move(f, FocusMove::Down);
    dialog->setActive(true);
    // The earlier frame still shows the menu without the dialog, so it has to be replaced before
    // the focus is asked again.
    f = frame();
    EXPECT_EQ(focus.focused(f), nullptr);  // the menu's buttons are covered
    // The covered choice no longer counts, so this move starts afresh and finds the dialog's only
    // button.
    focus.move(f, FocusMove::Right);
    EXPECT_EQ(focus.focused(f), yes);
    EXPECT_TRUE(focus.activate(f));
    EXPECT_EQ(yeses, 1);
    EXPECT_EQ(plays, 0);
}

}  // namespace
}  // namespace qr
