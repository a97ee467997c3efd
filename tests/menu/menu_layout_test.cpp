// The menu's controls fit on the reference screen and no two that are shown together overlap,
// so every one of them can be tapped.
#include <vector>

#include "menu_fixture.h"
#include "state/keys.h"

namespace qr {

namespace {
struct Box {
    float left, top, right, bottom;
};

// Resolves the parent's box first, then puts this object's centre at the anchor point plus its
// offset. With the whole screen as parent, a TopRight anchor with x -100, y 50, w 80 and h 40 has
// its centre at (1180, 50) and the box 1140, 30, 1220, 70.
Box screenBox(const SceneObject& o) {
    const Box parent = o.parent() ? screenBox(*o.parent()) : Box{0, 0, 1280, 720};
    const UiRect* r = o.find<UiRect>();
    // An object without a UiRect passes its parent's box on, so grouping objects do not move their
    // children.
    if (!r) return parent;
    // Starts at the parent's centre; each case replaces only the axes its anchor pins, so Top
    // keeps the horizontal centre.
    float ax = (parent.left + parent.right) / 2, ay = (parent.top + parent.bottom) / 2;
    switch (r->anchor) {
    case Anchor::TopLeft: ax = parent.left, ay = parent.top; break;
    case Anchor::Top: ay = parent.top; break;
    case Anchor::TopRight: ax = parent.right, ay = parent.top; break;
    case Anchor::Left: ax = parent.left; break;
    case Anchor::Center: break;
    case Anchor::Right: ax = parent.right; break;
    case Anchor::BottomLeft: ax = parent.left, ay = parent.bottom; break;
    case Anchor::Bottom: ay = parent.bottom; break;
    case Anchor::BottomRight: ax = parent.right, ay = parent.bottom; break;
    }
    const float cx = ax + r->x, cy = ay + r->y;
    return {cx - r->w / 2, cy - r->h / 2, cx + r->w / 2, cy + r->h / 2};
}

bool overlap(const Box& a, const Box& b) {
    // Strict comparisons let boxes share an edge: one ending at 100 and one starting at 100 do not
    // overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool onScreen(const Box& b) { return b.left >= 0 && b.top >= 0 && b.right <= 1280 && b.bottom <= 720; }
}  // namespace

struct LayoutFixture : MenuFixture {
    void expectTappable(const char* state) {
        SCOPED_TRACE(state);
        std::vector<const Button*> shownButtons;
        for (const Button* b : engine.scene()->all<Button>())
            if (b->object().activeInScene()) shownButtons.push_back(b);
        // With no buttons the loops below would check nothing and the test would pass.
        ASSERT_FALSE(shownButtons.empty());
        for (size_t i = 0; i < shownButtons.size(); ++i) {
            const SceneObject& a = shownButtons[i]->object();
            EXPECT_TRUE(onScreen(screenBox(a))) << a.name();
            // Starting at i + 1 checks each pair once and keeps a button from being compared with
            // itself.
            for (size_t j = i + 1; j < shownButtons.size(); ++j) {
                const SceneObject& b = shownButtons[j]->object();
                EXPECT_FALSE(overlap(screenBox(a), screenBox(b))) << a.name() << " and " << b.name();
            }
        }
    }
};

TEST_F(LayoutFixture, ShownControlsFitAndDoNotOverlapOnEveryScreen) {
    store.setInt(saved::kMenuLoads, 2);
    loadMenu();
    expectTappable("main panel");
    menu().showNextQuad();
    expectTappable("main panel with a bike to buy");
    ASSERT_TRUE(press(controls().settingsButton));
    expectTappable("settings");
    // The language screen lies over the settings, which stay active beneath it, so the pairwise
    // check is not run while it is open.
    ASSERT_TRUE(press(controls().languageButton));
    ASSERT_TRUE(press(controls().languageCloseButton));
    ASSERT_TRUE(press(controls().settingsCloseButton));
    store.setInt(saved::kLevelNumber, 3);
    store.setInt(saved::kCoins, 5000);
    ASSERT_TRUE(press(controls().levelsButton));
    ASSERT_TRUE(shown(levels().skipLevelButton));
    expectTappable("level list");
}

TEST_F(LayoutFixture, DialogsOpenOverTheirScreenWithTheirOwnControlsApart) {
    loadMenu();  // first launch: language over settings
    std::vector<const Button*> language;
    // Only direct children of the language panel count, because the active settings buttons
    // beneath it would be listed too.
    for (const Button* b : engine.scene()->all<Button>())
        if (b->object().activeInScene() && menu().languagePanel == b->object().parent()) language.push_back(b);
    ASSERT_EQ(language.size(), 1u);
    EXPECT_TRUE(onScreen(screenBox(language[0]->object())));
    engine.input().backHeld = true;
    engine.frame(1.0 / 60);
    const Box yes = screenBox(*controls().quitYesButton), no = screenBox(*controls().quitNoButton);
    EXPECT_FALSE(overlap(yes, no));
    EXPECT_TRUE(onScreen(yes));
    EXPECT_TRUE(onScreen(no));
}

}  // namespace qr
