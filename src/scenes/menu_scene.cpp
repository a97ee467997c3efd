/*
 * Builds the whole menu as one tree of objects under a single canvas. Empty screens and the ad and
 * rating components are made first; then one builder after another fills them, passing pointers
 * along in a shared MenuSceneParts. Moving between screens is a matter of switching objects on and
 * off, so nothing is rebuilt while the menu runs. The order of the builders matters, because later
 * ones read controls that earlier ones stored, and a pointer read too early would still be null.
 */
#include "scenes/menu_scene.h"

#include "menu/menu_controls.h"
#include "menu/menu_screen.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/modal_layer.h"
#include "scenes/menu_building.h"
#include "scenes/scenes.h"
#include "services/menu_ads.h"
#include "services/rating_controls.h"
#include "state/keys.h"

namespace qr {

using namespace menu_build;

// The settings and level list screens and p.ads must already exist: swap copies the pointers it is
// given at once, and *p.ads is dereferenced here.
void buildMainPanel(MenuSceneParts& p) {
    Scene& s = p.scene;
    MenuScreen& m = *p.menu;
    MenuControls& c = *p.controls;
    SceneObject* panel = p.mainPanel;
    label(s, "Title", panel, "Quad Race", {Anchor::Top, 0, 50, 420, 72});
    label(s, "CoinsCaption", panel, "Coins", {Anchor::TopRight, -290, 40, 120, 50});
    // buildMenuAds copies this pointer for the ad controller, so it must be set before that runs.
    // The level list's balance is tied to the same saved key.
    m.coinsLabel = &showsSaved(label(s, "CoinsTxt", panel, "0", {Anchor::TopRight, -130, 40, 200, 50}), saved::kCoins);
    m.playerNameShown = &label(s, "playerNameSet", panel, "", {Anchor::TopLeft, 170, 40, 300, 50});

    c.settingsButton = &button(s, "SettingsBtn", panel, "Settings", {Anchor::BottomLeft, 120, -60, 200, 72})
                            .also(swap(p.settings, panel))
                            .object();
    c.levelsButton = &button(s, "LevelsBtn", panel, "Play", {Anchor::BottomRight, -140, -60, 240, 88})
                          .also(swap(p.levelList, panel))
                          .bind(*p.ads, "LevelsAds")  // leaving for the level list takes the banner away
                          .object();

    // The object is switched off before the source is added, so that playOnEnable does not start
    // the music while the scene is being built. It waits until something activates the object.
    SceneObject& music = s.create("backgrndMusic", p.root);
    music.setActive(false);
    AudioSource& source = music.add<AudioSource>();
    source.clip = "music";
    source.loop = true;
    source.playOnEnable = true;
    m.backgroundMusic = &source;
}

// The dialog lies over whatever is open and hides nothing beneath it, so No only has to switch the
// dialog off.
void buildQuitDialog(MenuSceneParts& p) {
    Scene& s = p.scene;
    SceneObject* dialog = p.quitDialog;
    label(s, "QuitQuestion", dialog, "Quit the game?", {Anchor::Top, 0, 70, 460, 64});
    p.controls->quitNoButton = &button(s, "QuitNoBtn", dialog, "No", {Anchor::Bottom, -120, -60, 180, 72})
                                    .also([dialog] { dialog->setActive(false); })
                                    .object();
    // Quitting from the menu reports the usage event before the game closes.
    p.controls->quitYesButton = &button(s, "QuitYesBtn", dialog, "Yes", {Anchor::Bottom, 120, -60, 180, 72})
                                     .bind(*p.rating, "QuitBtn")
                                     .object();
    // The controls hold scene objects while the layer wants the Button on one, hence the find.
    // Choosing No means that going back cancels the dialog and does not quit.
    dialog->add<ModalLayer>().backButton = p.controls->quitNoButton->find<Button>();
}

// Each hand points at what the first launch wants the player to try. It hangs on that control, so
// it is drawn only while the control is, beside it at any window size.
void buildHints(MenuSceneParts& p) {
    Scene& s = p.scene;
    MenuScreen& m = *p.menu;
    MenuControls& c = *p.controls;
    // The field is a pointer to a pointer, so that one loop can fill nine different members of
    // MenuScreen.
    struct Hint {
        SceneObject** field;
        const char* name;
        SceneObject* target;
        At at;  // from the target's edge
    };
    // The targets are copied as the table is built. Run before buildLevelList, this would index an
    // empty barTabs; run before buildMainPanel, it would copy a null levelsButton.
    const Hint hints[] = {
        {&m.hintHand1, "hand1", c.layoutButtons[0], {Anchor::Bottom, 15, 4, 64, 64}},  // touch-control layouts
        {&m.hintHand2, "hand2", c.levelsButton, {Anchor::Top, 0, -46, 64, 64}},        // play
        {&m.hintHand3, "hand3", m.musicOffButton, {Anchor::Right, 20, 0, 64, 64}},     // music, off at first launch
        {&m.hintHand4, "hand4", &m.qualitySlider->object(), {Anchor::Right, 40, 0, 64, 64}},       // graphics quality
        {&m.hintHand5, "hand5", c.nameInput, {Anchor::Right, 28, 0, 64, 64}},                      // name
        {&m.languageHintHand, "handLang", c.languageCloseButton, {Anchor::Right, 40, 0, 64, 64}},  // language choice
        {&m.levelHintHand1, "level1hand", c.barTabs[0], {Anchor::Bottom, 0, 20, 64, 64}},          // level-bar tabs
        {&m.levelHintHand2, "level2hand", c.barTabs[1], {Anchor::Bottom, 0, 20, 64, 64}},
        {&m.levelHintHand3, "level3hand", c.barTabs[2], {Anchor::Bottom, 0, 20, 64, 64}},
    };
    // Every hand starts hidden; here it is only made and stored in its field. The first pass, for
    // example, sets m.hintHand1.
    for (const Hint& h : hints) *h.field = &image(s, h.name, h.target, "hand", h.at, false).object();
}

void buildMenuScene(Scene& s) {
    // These parts live only until this function returns, while the scene goes on. Handlers must
    // therefore capture the pointers they need by value and never a reference to p.
    MenuSceneParts p{s};
    p.root = &node(s, "MenuCanvas", nullptr, kFullScreen);
    p.root->add<Canvas>();
    p.menu = &p.root->add<MenuScreen>();
    p.controls = &p.root->add<MenuControls>();
    // Screens first, so that any control can open or close any of them.
    p.mainPanel = &node(s, "MenuScr", p.root, kFullScreen);
    // Every screen but the main panel starts hidden, so the menu opens with just that one.
    p.settings = &node(s, "SettingScr", p.root, {Anchor::Center, 0, 0, 960, 600}, false);
    p.language = &node(s, "LanguageScr", p.root, {Anchor::Center, 0, 0, 600, 400}, false);
    p.keys = &node(s, "KeysScr", p.root, {Anchor::Center, 0, 0, 760, 640}, false);
    p.levelList = &node(s, "LevelScr", p.root, kFullScreen, false);
    p.quitDialog = &node(s, "QuitScr", p.root, {Anchor::Center, 0, 0, 560, 300}, false);
    // Made before the builders run, since buildMainPanel binds a button to the ads and
    // buildQuitDialog binds one to the rating.
    p.ads = &s.create("adsdemo", p.root).add<MenuAds>();
    p.rating = &s.create("RateUs", p.root).add<RatingControls>();
    MenuScreen& m = *p.menu;
    m.menuPanel = p.mainPanel;
    m.settingsPanel = p.settings;
    m.languagePanel = p.language;
    m.levelPanel = p.levelList;
    m.quitPanel = p.quitDialog;

    buildMainPanel(p);
    buildVehicleDisplay(p);
    buildSettingsScreen(p);
    buildLanguageScreen(p);
    buildKeysScreen(p);
    buildLevelList(p);
    buildQuitDialog(p);
    buildHints(p);
    buildMenuAds(p);
    buildMenuServices(p);
    // Comes last because the list copies the pointers, and both are null until their builders have
    // run.
    m.backButtons = {p.controls->settingsCloseButton, p.controls->levelsBackButton};
}

}  // namespace qr
