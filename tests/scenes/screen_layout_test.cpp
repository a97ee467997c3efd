// Every screen of the game at every window size from 640x360 to 2560x1440, portrait included, and
// on a phone's page with its controls grown to a finger's size:
// no banner or dialog lies over a control that still takes presses, no two controls that take
// presses overlap, and each of them is on screen and, if it is drawn on a panel, within its edges.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "menu/menu_controls.h"
#include "menu/menu_screen.h"
#include "platform/ads/local_ads.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ad_overlay.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/control_layout.h"
#include "race/race_controls.h"
#include "results/end_screen.h"
#include "results/ghost_share.h"
#include "services/menu_ads.h"
#include "services/rating_controls.h"
#include "state/ghost_challenge.h"
#include "state/keys.h"
#include "state/session_flags.h"

namespace qr {
namespace {

struct Size {
    float w, h;
    float minTouch = 0;  // the page's smallest touch size, in drawing pixels
};
// The page on a phone held sideways (844x390 CSS px at ratio 3, drawn at two device pixels per
// CSS pixel within its budget, or at three), where every control is grown to 44 CSS px. Held
// upright the page covers the game with its hint to turn the phone.
constexpr Size kSizes[] = {{640, 360},   {854, 480},          {1024, 768},         {1280, 720}, {1366, 768},
                           {1920, 1080}, {2560, 1080},        {2560, 1440},        {360, 640},  {720, 1280},
                           {1440, 2560}, {1688, 780, 44 * 2}, {2532, 1170, 44 * 3}};

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: one that ends at x
    // = 100 and another that starts there pass.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool isControl(const UiElement& e) {
    // Only these kinds go through the overlap and edge checks; panels and images serve as what
    // lies behind them.
    return e.kind == UiKind::Button || e.kind == UiKind::Toggle || e.kind == UiKind::Slider ||
           e.kind == UiKind::TextInput;
}
std::string name(const UiElement& e) { return e.object ? e.object->name() : std::string("?"); }
// Partly on the panel and partly off it: a control set beside its panel (the garage's arrows) is
// not, one that starts on it and runs over its edge is.
bool straddles(const ScreenRect& r, const ScreenRect& panel) {
    // With a panel from x = 100 to 300, a control from 290 to 320 straddles it, one from 300 to
    // 340 counts as beside it, and one that ends at 300.4 still counts as inside.
    constexpr float kSlack = 0.5f;  // rounding of the scaled rectangles
    // The slack shrinks the overlap needed here and widens the panel in the test below, so a
    // rounding error in either direction is not reported as straddling.
    const bool on = r.x < panel.x + panel.w - kSlack && panel.x < r.x + r.w - kSlack &&
                    r.y < panel.y + panel.h - kSlack && panel.y < r.y + r.h - kSlack;
    const bool inside = r.x >= panel.x - kSlack && r.y >= panel.y - kSlack && r.x + r.w <= panel.x + panel.w + kSlack &&
                        r.y + r.h <= panel.y + panel.h + kSlack;
    return on && !inside;
}
// Whether the element is drawn as a panel that controls sit on.
bool drawnPanel(const UiElement& e) {
    // A scrim is left out even when it has a background, so it is never taken for the panel a
    // control must stay within.
    if (e.kind == UiKind::Panel) return e.hasBackground() && !e.scrim;
    // The kind is tested first because the cast to Image is valid only for an image element.
    return e.kind == UiKind::Image && static_cast<const Image*>(e.widget)->look == "panel";
}
// The nearest panel drawn behind the control among its parents, or null.
const UiElement* panelUnder(const UiFrame& f, const UiElement& control) {
    // The walk starts at the parent, so a control is never its own panel, and goes upwards, so the
    // innermost drawn panel wins. The result points into the frame's elements and is valid only as
    // long as that frame.
    for (const SceneObject* o = control.object ? control.object->parent() : nullptr; o; o = o->parent())
        for (const UiElement& e : f.elements)
            if (e.object == o && drawnPanel(e)) return &e;
    // Null means that the control sits on no drawn panel, and the caller then skips the edge
    // check.
    return nullptr;
}

// The open function gets a new session and must leave the engine on the screen to be checked; the
// name also becomes part of the test's name.
struct Screen {
    const char* name;
    std::function<void(GameSession&)> open;
};

struct ScreenLayout : ::testing::TestWithParam<Screen> {
    std::unique_ptr<GameSession> session = GameSession::withFreshStore();
    Engine& engine() { return session->engine(); }

    void expectSound(const Size& size) {
        SCOPED_TRACE(testing::Message() << GetParam().name << " at " << size.w << "x" << size.h << " touch "
                                        << size.minTouch);
        const UiFrame f = layoutUi(*engine().scene(), size.w, size.h, size.minTouch);
        const AdOverlay ads = adOverlay(engine().service<LocalAds>(), size.w, size.h, f.scale);
        std::vector<const UiElement*> live;
        for (const UiElement& e : f.elements) {
            if (!isControl(e)) continue;
            // A control under a dialog is out of reach; one in reach is never under a dialog.
            if (!f.inTopLayer(e)) {
                EXPECT_FALSE(UiFocus::usable(f, e)) << name(e) << " reachable under a dialog";
                continue;
            }
            if (e.kind == UiKind::Button && !static_cast<const Button*>(e.widget)->interactable) continue;
            live.push_back(&e);
        }
        ASSERT_FALSE(live.empty());
        // The race's drive controls take presses too.
        std::vector<std::pair<std::string, ScreenRect>> drive;
        if (auto* selector = engine().scene()->first<ControlLayoutSelector>(true); selector && selector->enabled()) {
            const TouchGeometry g = touchGeometry(selector->layout, size.w, size.h, f.scale, size.minTouch);
            for (auto [n, r] : {std::pair{"GAS", g.gas},
                                {"BRAKE", g.brake},
                                {"NITRO", g.nitro},
                                {"LEFT", g.left},
                                {"RIGHT", g.right}})
                if (r.w > 0) drive.emplace_back(n, r);
        }
        for (size_t i = 0; i < live.size(); ++i) {
            const ScreenRect& r = live[i]->rect;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= size.w + 0.5f && r.y + r.h <= size.h + 0.5f)
                << name(*live[i]) << " off screen";
            // A control grown to the touch size may reach past its panel, as its hit area does.
            const UiElement* p = size.minTouch > 0 ? nullptr : panelUnder(f, *live[i]);
            if (p) {
                EXPECT_FALSE(straddles(r, p->rect)) << name(*live[i]) << " runs over the edge of " << name(*p);
            }
            for (const ScreenRect& b : ads.banners) EXPECT_FALSE(overlaps(r, b)) << "a banner over " << name(*live[i]);
            for (size_t j = i + 1; j < live.size(); ++j)
                EXPECT_FALSE(overlaps(r, live[j]->rect)) << name(*live[i]) << " and " << name(*live[j]);
            if (f.topModal() == nullptr) {
                for (const auto& [n, d] : drive) EXPECT_FALSE(overlaps(r, d)) << name(*live[i]) << " and " << n;
            }
        }
    }
};

// The screen is opened once and then measured at each size, so a failure at one size does not come
// from reopening it at another.
TEST_P(ScreenLayout, NoBannerOrDialogOverALiveControlAndNoTwoControlsOverlap) {
    engine().log().setEchoDebug(false);
    GetParam().open(*session);
    engine().frame(1.0 / 60);  // the banners load
    for (const Size& s : kSizes) expectSound(s);
}

template <class C>
C& first(GameSession& g) {
    // The result is used without a null check, so the scene must already be loaded and contain a
    // C.
    return *g.engine().scene()->first<C>();
}
// The object must carry a Button. A failed assertion returns from this helper alone; the caller
// goes on, with the test marked as failed.
void press(SceneObject* o) { ASSERT_TRUE(o && o->find<Button>()->click()) << (o ? o->name() : "none"); }
void menu(GameSession& g, bool banner) {
    // Stored before the scene loads, so the menu starts with it. The first-launch screen below
    // loads the same scene without this value.
    g.engine().store().setInt(saved::kMenuLoads, 2);
    ASSERT_TRUE(g.engine().loadSceneNow("Menu"));
    if (banner) first<MenuAds>(g).showBanner();
}
void results(GameSession& g, bool banner) {
    // The outcome, place, level and coins must be in place before the Ending scene loads, as it
    // starts from them.
    sessionFlags(g.engine()).lastRaceOutcome = 1;
    g.engine().store().setInt(saved::kPlayerPosition, 1);
    g.engine().store().setInt(saved::kLevelNumber, 3);
    g.engine().store().setInt(saved::kCoins, 9000);
    ASSERT_TRUE(g.engine().loadSceneNow("Ending"));
    while (g.engine().time().gameTime < 2.2) g.engine().frame(1.0 / 30);
    // Shown last, after the frames that bring the game time to 2.2 s, so the layout is checked
    // with the banner over the later state of the screen.
    if (banner) first<EndScreen>(g).showBanner();
}
void race(GameSession& g, int layout) {
    g.engine().store().setInt(saved::kLevelNumber, 1);
    // This keeps the instructions away; the first-race case below loads the same level without it
    // to get them.
    g.engine().store().setInt(saved::kInstructionsSeen, 1);
    g.engine().store().setInt(saved::kControlLayout, layout);
    ASSERT_TRUE(g.engine().loadSceneNow("Race"));
    while (g.engine().time().gameTime < 1.0) g.engine().frame(1.0 / 30);
}

const Screen kScreens[] = {
    {"MainPanelWithBanner", [](GameSession& g) { menu(g, true); }},
    {"MainPanelWithABikeToBuy",
     [](GameSession& g) {
         menu(g, true);
         first<MenuScreen>(g).showNextQuad();
     }},
    {"Settings",
     [](GameSession& g) {
         menu(g, true);
         press(first<MenuControls>(g).settingsButton);
     }},
    {"FirstLaunchLanguageOverSettings", [](GameSession& g) { ASSERT_TRUE(g.engine().loadSceneNow("Menu")); }},
    {"LevelListWithSkip",
     [](GameSession& g) {
         g.engine().store().setInt(saved::kLevelNumber, 3);
         g.engine().store().setInt(saved::kCoins, 5000);
         menu(g, true);
         press(first<MenuControls>(g).levelsButton);
     }},
    {"MenuQuitDialog",
     [](GameSession& g) {
         menu(g, true);
         first<MenuScreen>(g).quitPanel->setActive(true);
     }},
    {"RatingDialog",
     [](GameSession& g) {
         menu(g, true);
         ASSERT_TRUE(first<RatingControls>(g).ratingOpenButton->click());
     }},
    {"OtherGames",
     [](GameSession& g) {
         menu(g, true);
         ASSERT_TRUE(first<RatingControls>(g).otherGamesOpenButton->click());
     }},
    {"RaceButtonsLayout", [](GameSession& g) { race(g, 0); }},
    {"RaceWheelLayout", [](GameSession& g) { race(g, 2); }},
    {"RaceJoystickLayout", [](GameSession& g) { race(g, 3); }},
    {"RacePaused",
     [](GameSession& g) {
         race(g, 0);
         press(first<RaceControls>(g).pauseButton);
     }},
    {"FirstRaceInstructions",
     [](GameSession& g) {
         g.engine().store().setInt(saved::kLevelNumber, 1);
         ASSERT_TRUE(g.engine().loadSceneNow("Race"));
         while (g.engine().time().gameTime < 1.0) g.engine().frame(1.0 / 30);
     }},
    {"ResultsWithBanner", [](GameSession& g) { results(g, true); }},
    // In the page: a new best and a friend's ghost beaten, with its link to share.
    {"ResultsWithShareInThePage",
     [](GameSession& g) {
         static struct : GhostSharing {
             void share(const GhostRun&) override {}
         } page;
         g.engine().setService<GhostSharing>(&page);
         GhostChallenge& c = ghostChallenge(g.engine());
         c.run = GhostRun{3, 70, "Ann", {}};
         c.lastRaceBeatIt = true;
         c.lastRunToShare = GhostRun{3, 60, "", {}};
         sessionFlags(g.engine()).lastBestSeconds = 60;
         sessionFlags(g.engine()).lastRunNewBest = true;
         results(g, true);
         ASSERT_TRUE(first<GhostShare>(g).shareButton->object().activeInScene());
     }},
    {"ResultsQuitDialog",
     [](GameSession& g) {
         results(g, true);
         first<EndScreen>(g).quitPanel->setActive(true);
     }},
};

// The second argument names each instance after its screen in place of a bare index, so one screen
// can be run through a test filter.
INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::ValuesIn(kScreens),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qr
