// Widget placement on screens of different sizes, what is shown, and what takes a press.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/memory_store.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/widgets.h"

namespace qr {
namespace {

// Each test builds a scene from a lambda with `make`, lays it out for a given screen size and
// looks the results up by object name.
struct UiScene : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    Scene* scene = nullptr;
    std::function<void(Scene&)> build;
    // The builder runs inside `loadSceneNow`, so `scene` is only set after it; lambdas may use
    // `this` because the fixture outlives the load.
    void make(std::function<void(Scene&)> b) {
        engine.registerScene("T", std::move(b));
        ASSERT_TRUE(engine.loadSceneNow("T"));
        scene = engine.scene();
    }
    // Position is that of the widget's centre, counted from the anchor point of the parent, or of
    // the screen without one. Units are those of a 1280 x 720 screen, with y downwards.
    SceneObject& widget(Scene& s, const char* name, SceneObject* parent, Anchor a, float x, float y, float w, float h) {
        SceneObject& o = s.create(name, parent);
        o.add<UiRect>().at(a, x, y, w, h);
        return o;
    }
    // Gives the first element of that name, or null when the object is not shown. The pointer
    // leads into `f.elements`, so it must not be used after `f` is laid out again.
    const UiElement* element(const UiFrame& f, const char* name) {
        for (const UiElement& e : f.elements)
            if (e.object->name() == name) return &e;
        return nullptr;
    }
};

// One anchor and offset on one screen size; `expected` is the top left corner and size in screen
// pixels, not the centre that `x` and `y` describe.
struct Placement {
    Anchor anchor;
    float x, y;
    float screenW, screenH;
    ScreenRect expected;
};

TEST_F(UiScene, RectanglesFollowTheirAnchorAndScaleWithTheScreen) {
    // One button serves every case: its rect is changed in place below, and each layout reads it
    // anew.
    make([this](Scene& s) { widget(s, "B", nullptr, Anchor::Center, 0, 0, 100, 50).add<Button>(); });
    auto* rect = scene->findByName("B")->find<UiRect>();
    const Placement cases[] = {
        {Anchor::Center, 0, 0, 1280, 720, {590, 335, 100, 50}},
        {Anchor::TopLeft, 60, 40, 1280, 720, {10, 15, 100, 50}},
        {Anchor::BottomRight, -60, -40, 1280, 720, {1170, 655, 100, 50}},
        // Half the reference size: everything halves.
        {Anchor::Top, 0, 40, 640, 360, {295, 7.5f, 50, 25}},
        // A wider screen keeps the height's scale and sticks to the real right edge.
        {Anchor::Right, -60, 0, 2560, 720, {2450, 335, 100, 50}},
    };
    // Top left: 60 - 50 = 10 and 40 - 25 = 15. At half size the top case gives 320 - 25 = 295
    // across and 20 - 12.5 = 7.5 down. On the wide screen the right edge is at 2560, so 2560 - 60
    // - 50 = 2450.
    for (const Placement& c : cases) {
        rect->anchor = c.anchor, rect->x = c.x, rect->y = c.y;
        UiFrame f = layoutUi(*scene, c.screenW, c.screenH);
        const UiElement* e = element(f, "B");
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->rect.x, c.expected.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(e->rect.y, c.expected.y) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(e->rect.w, c.expected.w);
        EXPECT_FLOAT_EQ(e->rect.h, c.expected.h);
    }
}

TEST_F(UiScene, LayingOutIntoLastFramesFrameGivesWhatAFreshLayoutGives) {
    make([this](Scene& s) {
        widget(s, "A", nullptr, Anchor::Center, 0, 0, 100, 50).add<Button>();
        widget(s, "B", nullptr, Anchor::TopLeft, 60, 40, 200, 60).add<Label>().text = "x";
    });
    UiFrame reused = layoutUi(*scene, 1280, 720);
    // The old frame holds A and B; with A off, an element kept from it would show up as a count of
    // two.
    scene->findByName("A")->setActive(false);
    layoutUi(reused, *scene, 640, 360);
    UiFrame fresh = layoutUi(*scene, 640, 360);
    ASSERT_EQ(reused.elements.size(), fresh.elements.size());
    ASSERT_EQ(reused.elements.size(), 1u);
    EXPECT_EQ(reused.elements[0].object, fresh.elements[0].object);
    // Both must give 100, half of B's 200; a width left from the first layout would still be 200.
    EXPECT_EQ(reused.elements[0].rect.w, fresh.elements[0].rect.w);
    EXPECT_EQ(reused.scale, fresh.scale);
    EXPECT_EQ(reused.width, 640);
}

TEST_F(UiScene, ChildrenAreAnchoredInTheirParentAndFullSizeMeansTheWholeParent) {
    make([this](Scene& s) {
        SceneObject& panel = widget(s, "Panel", nullptr, Anchor::Center, 0, 0, 400, 200);
        widget(s, "Corner", &panel, Anchor::TopLeft, 50, 25, 100, 50).add<Button>();
        widget(s, "Cover", &panel, Anchor::Center, 0, 0, 1280, 720).add<Image>();
    });
    UiFrame f = layoutUi(*scene, 1280, 720);
    // The panel spans 440..840 x 260..460. The button's centre is 50, 25 in from that corner,
    // which is half its own size, so the two corners meet.
    EXPECT_FLOAT_EQ(element(f, "Corner")->rect.x, 440);
    EXPECT_FLOAT_EQ(element(f, "Corner")->rect.y, 260);
    const UiElement* cover = element(f, "Cover");
    EXPECT_TRUE(cover->fullScreen);
    // 1280 x 720 is not taken as a size here: the cover shrinks to its 400 x 200 parent.
    EXPECT_FLOAT_EQ(cover->rect.w, 400);
    EXPECT_FLOAT_EQ(cover->rect.h, 200);
}

TEST_F(UiScene, SwitchedOffObjectsAndDisabledCanvasesAreNotShown) {
    make([this](Scene& s) {
        SceneObject& off = widget(s, "OffPanel", nullptr, Anchor::Center, 0, 0, 400, 200);
        widget(s, "InOff", &off, Anchor::Center, 0, 0, 100, 50).add<Button>();
        // Switching off the parent is enough: the button in it is never switched off itself.
        off.setActive(false);
        SceneObject& layer = widget(s, "Layer", nullptr, Anchor::Center, 0, 0, 1280, 720);
        // The object stays active and only its canvas is disabled, which must hide the children as
        // well.
        layer.add<Canvas>().setEnabled(false);
        widget(s, "InLayer", &layer, Anchor::Center, 0, 0, 100, 50).add<Label>().text = "hidden";
        widget(s, "Shown", nullptr, Anchor::Center, 0, 0, 100, 50).add<Label>().text = "shown";
    });
    UiFrame f = layoutUi(*scene, 1280, 720);
    EXPECT_EQ(element(f, "InOff"), nullptr);
    EXPECT_EQ(element(f, "InLayer"), nullptr);
    EXPECT_NE(element(f, "Shown"), nullptr);
    // The change shows only in a new layout, hence the second call below.
    scene->findByName("Layer")->find<Canvas>()->setEnabled(true);
    f = layoutUi(*scene, 1280, 720);
    EXPECT_NE(element(f, "InLayer"), nullptr);
}

TEST_F(UiScene, HigherCanvasesComeLaterAndTheTopmostWidgetTakesThePress) {
    make([this](Scene& s) {
        SceneObject& top = widget(s, "Top", nullptr, Anchor::Center, 0, 0, 1280, 720);
        // Top is created before Base, so creation order alone would put it underneath; the canvas
        // order has to lift it.
        top.add<Canvas>().order = 5;
        widget(s, "TopButton", &top, Anchor::Center, 0, 0, 200, 100).add<Button>();
        SceneObject& base = widget(s, "Base", nullptr, Anchor::Center, 0, 0, 1280, 720);
        widget(s, "BaseButton", &base, Anchor::Center, 0, 0, 400, 200).add<Button>();
        // A label over a button lets presses through to it.
        widget(s, "Caption", &base, Anchor::Center, 150, 0, 100, 50).add<Label>().text = "x";
    });
    UiFrame f = layoutUi(*scene, 1280, 720);
    // Both buttons lie under this point: TopButton spans 540..740 x 310..410 and BaseButton
    // 440..840 x 260..460.
    EXPECT_EQ(f.hit(640, 360)->object->name(), "TopButton");
    // 790 is past TopButton's right edge at 740 and in the middle of the caption, so the press has
    // to go through the label.
    EXPECT_EQ(f.hit(790, 360)->object->name(), "BaseButton");
    // Screens and containers without a background of their own do not swallow presses.
    EXPECT_EQ(f.hit(10, 10), nullptr);
}

TEST_F(UiScene, SmallControlsGrowToTheTouchMinimumAboutTheirCentre) {
    make([this](Scene& s) {
        widget(s, "Tiny", nullptr, Anchor::Center, 0, 0, 40, 20).add<Button>();
        widget(s, "Text", nullptr, Anchor::TopLeft, 20, 10, 40, 20).add<Label>().text = "t";
    });
    // The last argument is the least size of a control. Width and height are raised separately: 40
    // x 20 becomes 60 x 60, growing 10 on each side and 20 above and below.
    UiFrame f = layoutUi(*scene, 1280, 720, 60);
    const UiElement* tiny = element(f, "Tiny");
    EXPECT_FLOAT_EQ(tiny->rect.w, 60);
    EXPECT_FLOAT_EQ(tiny->rect.h, 60);
    EXPECT_FLOAT_EQ(tiny->rect.centreX(), 640);
    EXPECT_FLOAT_EQ(tiny->rect.centreY(), 360);
    EXPECT_FLOAT_EQ(element(f, "Text")->rect.w, 40);  // text is not a control
}

}  // namespace
}  // namespace qr
