// Dialogs and full-screen ads own every input while they are up: keys, the controller, the back
// key, mouse and touch reach them alone, and the keyboard focus moves into them and back out.
#include "player_view.h"

#include "menu/menu_controls.h"
#include "menu/menu_screen.h"
#include "platform/ads/local_ads.h"
#include "platform/ui/widgets.h"
#include "race/race_controls.h"
#include "results/end_screen.h"
#include "results/results_table.h"
#include "services/rating_controls.h"
#include "state/keys.h"

namespace qr {
namespace {

struct ModalView : PlayerView {
    LocalAds& ads() { return *engine().service<LocalAds>(); }
    int coins() { return engine().store().getInt(saved::kCoins); }
    template <class C>
    C& first() {
        return *engine().scene()->first<C>();
    }
    const Button* button(SceneObject* o) { return o->find<Button>(); }
    void backKey() {
        key(SDLK_ESCAPE);
        frame();
        key(SDLK_ESCAPE, SDL_KEYUP);
        frame();
    }
    // On the main menu with the free-coins button chosen.
    void menuOnFreeCoins() {
        engine().loadSceneNow("Menu");
        frame();
        frame();  // the ads have loaded
        ASSERT_TRUE(focusWithArrows(button(first<MenuControls>().rewardButton)));
    }
};

TEST_F(ModalView, KeysAndTheControllerReachTheFullScreenAdAloneAndTheFocusComesBack) {
    engine().store().setInt(saved::kCoins, 200);
    ads().setVideoReady(true);
    menuOnFreeCoins();
    const Button* reward = button(first<MenuControls>().rewardButton);
    key(SDLK_RETURN);
    EXPECT_EQ(coins(), 1200);
    ASSERT_TRUE(ads().fullScreenAd());
    // Every key that presses controls, in one burst with the ad up: the first closes the ad and
    // none reaches the button under it.
    key(SDLK_RETURN);
    EXPECT_FALSE(ads().fullScreenAd());
    EXPECT_EQ(coins(), 1200);
    EXPECT_EQ(view->focusedControl(), reward);  // back where it was

    key(SDLK_SPACE);  // the chosen button again: a second ad
    ASSERT_TRUE(ads().fullScreenAd());
    EXPECT_EQ(coins(), 2200);
    for (SDL_Keycode k : {SDLK_DOWN, SDLK_LEFT, SDLK_UP, SDLK_RIGHT}) key(k);
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(ads().fullScreenAd());
    EXPECT_EQ(coins(), 2200);
    EXPECT_EQ(view->focusedControl(), reward);  // the arrows did not move it under the ad

    key(SDLK_RETURN);
    ASSERT_TRUE(ads().fullScreenAd());
    frame();
    backKey();  // the back key closes the ad and opens no quit dialog behind it
    EXPECT_FALSE(ads().fullScreenAd());
    EXPECT_FALSE(first<MenuScreen>().quitPanel->activeSelf());
    EXPECT_EQ(coins(), 3200);
}

TEST_F(ModalView, TheQuitDialogTakesTheFocusAndNothingBehindItReacts) {
    ads().setVideoReady(true);
    menuOnFreeCoins();
    MenuControls& c = first<MenuControls>();
    SceneObject* quit = first<MenuScreen>().quitPanel;
    backKey();
    ASSERT_TRUE(quit->activeSelf());
    EXPECT_EQ(view->focusedControl(), button(c.quitNoButton));  // the safe choice first
    // However the arrows go, the focus stays in the dialog.
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_UP, SDLK_UP, SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN}) {
        key(k);
        const Component* f = view->focusedControl();
        EXPECT_TRUE(f == button(c.quitNoButton) || f == button(c.quitYesButton)) << "after key " << k;
    }
    // A click on the free-coins button beside the dialog does nothing.
    clickOn(*c.rewardButton);
    frame();
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(ads().fullScreenAd());
    EXPECT_TRUE(quit->activeSelf());
    // The back key answers no; the focus returns to the free-coins button.
    backKey();
    EXPECT_FALSE(quit->activeSelf());
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(view->focusedControl(), button(c.rewardButton));
    // Opened again, Space and the controller's A press its own buttons only.
    backKey();
    ASSERT_TRUE(quit->activeSelf());
    key(SDLK_SPACE);  // on No
    frame();
    EXPECT_FALSE(quit->activeSelf());
    EXPECT_EQ(coins(), 0);
    backKey();
    ASSERT_TRUE(focusWithArrows(button(c.quitYesButton)));
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(coins(), 0);
}

TEST_F(ModalView, OneEnterOnDoubleCoinsPaysOnceAndTheKeysUnderItsAdDoNothing) {
    engine().store().setInt(saved::kPlayerPosition, 1);
    engine().store().setFloat(saved::kPlayerTime, 20);  // a score of 100
    ads().setVideoReady(true);
    engine().loadSceneNow("Ending");
    while (engine().time().gameTime < 2.2) step();
    frame();
    ASSERT_EQ(coins(), 100);
    ResultsTable& stats = first<ResultsTable>();
    ASSERT_TRUE(focusWithArrows(stats.doubleCoinsButton));
    key(SDLK_RETURN);
    EXPECT_EQ(coins(), 200);
    ASSERT_TRUE(ads().fullScreenAd());
    // Ten more presses of every kind, the ad up for the first: none pays again.
    for (int i = 0; i < 10; ++i) {
        key(i % 3 == 0 ? SDLK_RETURN : i % 3 == 1 ? SDLK_SPACE : SDLK_KP_ENTER);
        pad(SDL_CONTROLLER_BUTTON_A);
        frame();
    }
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(stats.score, 200);
    EXPECT_FALSE(stats.doubleCoinsButton->object().activeSelf());  // one paid use a visit
}

TEST_F(ModalView, TheResultsQuitDialogTakesTouchKeysAndTheBackKey) {
    engine().loadSceneNow("Ending");
    while (engine().time().gameTime < 2.2) step();
    frame();
    EndScreen& screen = first<EndScreen>();
    backKey();
    ASSERT_TRUE(screen.quitPanel->activeSelf());
    const Component* no = view->focusedControl();
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->object().parent(), screen.quitPanel);
    // A finger on the menu button beside the dialog, and the keys: nothing leaves the results.
    const UiElement* menu = view->laidOut().find(screen.menuButton);
    ASSERT_NE(menu, nullptr);
    finger(SDL_FINGERDOWN, 3, menu->rect.centreX(), menu->rect.centreY());
    finger(SDL_FINGERUP, 3, menu->rect.centreX(), menu->rect.centreY());
    for (SDL_Keycode k : {SDLK_DOWN, SDLK_DOWN, SDLK_LEFT, SDLK_UP}) key(k);
    EXPECT_EQ(view->focusedControl()->object().parent(), screen.quitPanel);
    step();
    EXPECT_EQ(engine().pendingScene(), "");
    backKey();
    EXPECT_FALSE(screen.quitPanel->activeSelf());
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(engine().sceneName(), "Ending");
}

TEST_F(ModalView, TheRatingDialogKeepsTheKeysAndTheBackKeyClosesItWithoutAQuitDialog) {
    ads().setVideoReady(true);
    menuOnFreeCoins();
    RatingControls& rate = first<RatingControls>();
    clickOn(rate.ratingOpenButton->object());
    frame();
    ASSERT_TRUE(rate.ratingDialog->activeSelf());
    const Component* f = view->focusedControl();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->object().parent() == rate.ratingDialog || f->object().parent()->parent() == rate.ratingDialog);
    // Every arrow and press stays inside: no coins, no ad, the menu still behind.
    for (SDL_Keycode k : {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_DOWN}) {
        key(k);
        const Component* now = view->focusedControl();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, button(first<MenuControls>().rewardButton));
    }
    // The arrows ended on Submit: Enter sends the rating, the dialog closes with thanks, and the
    // focus is back where it was; nothing behind it was pressed.
    ASSERT_EQ(view->focusedControl(), rate.submitButton);
    key(SDLK_RETURN);
    frame();
    EXPECT_FALSE(rate.ratingDialog->activeSelf());
    EXPECT_TRUE(rate.thanksNote->activeSelf());
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(ads().fullScreenAd());
    EXPECT_EQ(view->focusedControl(), button(first<MenuControls>().rewardButton));

    clickOn(rate.ratingOpenButton->object());
    frame();
    ASSERT_TRUE(rate.ratingDialog->activeSelf());
    backKey();
    EXPECT_FALSE(rate.ratingDialog->activeSelf());
    EXPECT_FALSE(first<MenuScreen>().quitPanel->activeSelf());
    EXPECT_EQ(view->focusedControl(), button(first<MenuControls>().rewardButton));
}

TEST_F(ModalView, ThePausePanelOwnsTheKeysAndThePauseKeyClosesIt) {
    engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadSceneNow("Race");
    while (engine().time().gameTime < 4.5) step();
    frame();
    RaceControls& c = first<RaceControls>();
    SceneObject* panel = c.resumeButton->parent();
    key(SDLK_p);
    frame();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(view->focusedControl(), button(c.resumeButton));
    // The drive keys drive nothing while the panel is up.
    key(SDLK_UP);
    step();
    EXPECT_FLOAT_EQ(engine().input().throttle, 0.0f);
    key(SDLK_UP, SDL_KEYUP);
    // Neither the mirror nor the layout button behind the panel reacts to a click.
    const int clicks = view->uiClicks();
    clickOn(*c.mirrorButton);
    clickOn(*c.layoutButton);
    EXPECT_EQ(view->uiClicks(), clicks);
    // P again resumes, as the resume button does.
    key(SDLK_p);
    frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
}

// The first launch opens on the language choice with its one button chosen: one Enter presses it.
TEST_F(ModalView, OnFirstLaunchOneEnterChoosesTheLanguage) {
    engine().store().remove(saved::kMenuLoads);
    engine().loadSceneNow("Menu");
    frame();
    moveMouse(kW / 2, kH / 2);  // a window that opens under the pointer reports it
    frame();
    SceneObject* language = first<MenuScreen>().languagePanel;
    ASSERT_TRUE(language->activeSelf());
    EXPECT_EQ(view->focusedControl(), first<MenuControls>().languageCloseButton->find<Button>());
    key(SDLK_RETURN);
    frame();
    EXPECT_FALSE(language->activeSelf());
}

}  // namespace
}  // namespace qr
