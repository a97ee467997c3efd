// The first-launch hands: each is drawn only while the control it points at is drawn, right
// beside that control, and never over another control, on every screen the first launch shows.
#include <cmath>
#include <vector>

#include "menu_fixture.h"
#include "platform/ui/ui_layout.h"

namespace qr {

namespace {
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// The gap between two rectangles, 0 when they touch or overlap.
float gap(const ScreenRect& a, const ScreenRect& b) {
    const float dx = std::max({0.0f, b.x - (a.x + a.w), a.x - (b.x + b.w)});
    const float dy = std::max({0.0f, b.y - (a.y + a.h), a.y - (b.y + b.h)});
    return std::hypot(dx, dy);
}
bool isControl(const UiElement& e) {
    return e.kind == UiKind::Button || e.kind == UiKind::Slider || e.kind == UiKind::TextInput ||
           e.kind == UiKind::Toggle;
}
}  // namespace

struct Hints : MenuFixture {
    std::vector<SceneObject*> hands() {
        MenuScreen& m = menu();
        return {m.hintHand1,        m.hintHand2,      m.hintHand3,      m.hintHand4,     m.hintHand5,
                m.languageHintHand, m.levelHintHand1, m.levelHintHand2, m.levelHintHand3};
    }
    // Returns how many hands were drawn.
    int expectHandsOnTheirTargets(const char* state, float w = 1280, float h = 720) {
        SCOPED_TRACE(state);
        const UiFrame f = layoutUi(*engine.scene(), w, h);
        int drawn = 0;
        for (SceneObject* hand : hands()) {
            const UiElement* e = nullptr;
            for (const UiElement& x : f.elements)
                if (x.object == hand) e = &x;
            if (!e) continue;
            ++drawn;
            const UiElement* target = nullptr;
            for (const UiElement& x : f.elements)
                if (x.object == hand->parent() && isControl(x)) target = &x;
            if (!target) {
                ADD_FAILURE() << hand->name() << " drawn without the control it points at";
                continue;
            }
            EXPECT_TRUE(f.inTopLayer(*e) == f.inTopLayer(*target)) << hand->name();
            EXPECT_LE(gap(e->rect, target->rect), 24 * f.scale) << hand->name() << " far from its control";
            for (const UiElement& other : f.elements) {
                if (isControl(other) && &other != target && f.inTopLayer(other) == f.inTopLayer(*e)) {
                    EXPECT_FALSE(overlaps(e->rect, other.rect)) << hand->name() << " over " << other.object->name();
                }
            }
        }
        return drawn;
    }
};

TEST_F(Hints, EachHandIsDrawnOnlyBesideTheControlItPointsAt) {
    loadMenu();  // first launch: the settings with the language screen over them
    ASSERT_TRUE(shown(menu().languagePanel));
    EXPECT_EQ(expectHandsOnTheirTargets("language over settings"), 5);  // hintHand1, 3, 4, 5 and the language's
    EXPECT_EQ(expectHandsOnTheirTargets("language over settings, portrait", 720, 1280), 5);
    ASSERT_TRUE(press(controls().languageCloseButton));
    EXPECT_EQ(expectHandsOnTheirTargets("settings"), 4);
    ASSERT_TRUE(press(controls().settingsCloseButton));
    // The main panel shows none of the level-bar hands; the level list shows all three at its tabs.
    EXPECT_EQ(expectHandsOnTheirTargets("main panel"), 0);
    ASSERT_TRUE(press(controls().levelsButton));
    EXPECT_EQ(expectHandsOnTheirTargets("level list"), 3);
    EXPECT_EQ(expectHandsOnTheirTargets("level list, wide", 2560, 1080), 3);
}

}  // namespace qr
