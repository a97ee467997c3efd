// A modal layer is laid out above the rest of its canvas with a scrim that takes every press
// outside it; the one opened last is on top, and focus moves in and back out.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/memory_store.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/modal_stack.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/widgets.h"

namespace qr {
namespace {

struct Layers : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    Button *behind = nullptr, *later = nullptr, *no = nullptr, *inner = nullptr;
    SceneObject *dialog = nullptr, *second = nullptr;
    int behindClicks = 0, noClicks = 0;

    SceneObject& at(Scene& s, const char* n, SceneObject* parent, Anchor a, float x, float y, float w, float h) {
        SceneObject& o = s.create(n, parent);
        o.add<UiRect>().at(a, x, y, w, h);
        return o;
    }
    void SetUp() override {
        engine.registerScene("T", [this](Scene& s) {
            SceneObject& screen = at(s, "Screen", nullptr, Anchor::Center, 0, 0, 1280, 720);
            behind = &at(s, "Behind", &screen, Anchor::TopLeft, 120, 100, 160, 60).add<Button>();
            behind->also([this] { ++behindClicks; });
            // Made before the later button, yet drawn above it while it is up.
            dialog = &at(s, "Dialog", &screen, Anchor::Center, 0, 0, 500, 300);
            no = &at(s, "No", dialog, Anchor::Center, -100, 0, 160, 60).add<Button>();
            no->also([this] { ++noClicks; });
            at(s, "Yes", dialog, Anchor::Center, 100, 0, 160, 60).add<Button>();
            dialog->add<ModalLayer>().backButton = no;
            dialog->setActive(false);
            later = &at(s, "Later", &screen, Anchor::Center, 0, 0, 160, 60).add<Button>();
            second = &at(s, "Second", &screen, Anchor::Center, 300, 0, 300, 200);
            inner = &at(s, "Inner", second, Anchor::Center, 0, 0, 160, 60).add<Button>();
            second->add<ModalLayer>().dim = false;
            second->setActive(false);
        });
        ASSERT_TRUE(engine.loadSceneNow("T"));
    }
    UiFrame frame() { return layoutUi(*engine.scene(), 1280, 720); }
};

TEST_F(Layers, AnOpenDialogIsOnTopAndItsScrimTakesEveryPressOutsideIt) {
    UiFrame f = frame();
    EXPECT_EQ(f.topModal(), nullptr);
    EXPECT_EQ(f.hit(640, 360)->widget, later);
    dialog->setActive(true);
    f = frame();
    ASSERT_NE(f.topModal(), nullptr);
    EXPECT_EQ(f.topModal()->layer, dialog->find<ModalLayer>());
    // The later button sits under the dialog's middle; the dialog covers it.
    EXPECT_NE(f.hit(640, 360)->widget, later);
    const UiElement* scrim = f.hit(120, 100);
    ASSERT_NE(scrim, nullptr);
    EXPECT_TRUE(scrim->scrim);
    EXPECT_NE(scrim->colour, 0u);  // dimmed
    EXPECT_FALSE(f.inTopLayer(*f.find(behind)));
    EXPECT_TRUE(f.inTopLayer(*f.find(no)));
    // Its own panel is drawn opaque.
    bool opaquePanel = false;
    for (const UiElement& e : f.elements)
        if (e.object == dialog && !e.scrim) opaquePanel = (e.colour & 0xFF) == 0xFF;
    EXPECT_TRUE(opaquePanel);

    UiPointer pointer;
    EXPECT_TRUE(pointer.press(f, 0, 120, 100));  // taken, not passed to the drive controls
    pointer.release(f, 0, 120, 100);
    EXPECT_EQ(behindClicks, 0);
}

TEST_F(Layers, TheLastOpenedIsOnTopAndAClearOneStillTakesThePresses) {
    second->setActive(true);
    dialog->setActive(true);
    UiFrame f = frame();
    ASSERT_EQ(f.modals.size(), 2u);
    EXPECT_EQ(f.topModal()->layer, dialog->find<ModalLayer>());
    EXPECT_FALSE(f.inTopLayer(*f.find(inner)));
    dialog->setActive(false);
    second->setActive(false);
    dialog->setActive(true);
    second->setActive(true);
    f = frame();
    EXPECT_EQ(f.topModal()->layer, second->find<ModalLayer>());
    dialog->setActive(false);
    f = frame();
    const UiElement* outside = f.hit(120, 100);
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(outside->scrim);
    EXPECT_EQ(outside->colour, 0u);  // not dimmed, still in the way
}

TEST_F(Layers, FocusMovesIntoTheDialogAndBackAndTheBackKeyPressesItsBackButton) {
    UiFocus focus;
    ModalStack stack;
    UiFrame f = frame();
    stack.follow(f, false, focus);
    focus.move(f, FocusMove::Down);
    ASSERT_EQ(focus.focused(f), behind);
    EXPECT_FALSE(stack.back(f));  // nothing up: the scene has the back key

    dialog->setActive(true);
    f = frame();
    EXPECT_TRUE(stack.follow(f, false, focus));
    EXPECT_EQ(focus.focused(f), no);
    for (FocusMove m : {FocusMove::Up, FocusMove::Left, FocusMove::Right, FocusMove::Down}) {
        focus.move(f, m);
        EXPECT_NE(focus.focused(f), behind);
    }
    EXPECT_TRUE(stack.shortcut(f, *behind));  // a key bound to the covered button acts as back
    EXPECT_EQ(noClicks, 1);
    EXPECT_EQ(behindClicks, 0);
    EXPECT_TRUE(stack.back(f));
    EXPECT_EQ(noClicks, 2);
    focus.clear();  // the mouse moved
    EXPECT_FALSE(stack.press(f, focus));
    EXPECT_EQ(focus.focused(f), no);
    EXPECT_EQ(noClicks, 2);
    EXPECT_TRUE(stack.press(f, focus));
    EXPECT_EQ(noClicks, 3);

    dialog->setActive(false);
    f = frame();
    EXPECT_FALSE(stack.follow(f, false, focus));
    EXPECT_EQ(focus.focused(f), behind);

    // The full-screen ad: presses close it and nothing else.
    int closed = 0;
    stack.closeAd = [&closed] { ++closed; };
    EXPECT_TRUE(stack.follow(f, true, focus));
    EXPECT_TRUE(stack.press(f, focus));
    EXPECT_TRUE(stack.back(f));
    EXPECT_FALSE(stack.shortcut(f, *behind));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(behindClicks, 0);
    stack.follow(f, false, focus);
    EXPECT_EQ(focus.focused(f), behind);
}

}  // namespace
}  // namespace qr
