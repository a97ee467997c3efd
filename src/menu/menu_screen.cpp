/*
 * Restores the menu from the saved keys at creation, then lets each control change its key and the
 * display together. onCreate() sets up the shop, control layout and name, goes through the
 * first-launch step, which decides the panel to open, and ends with coins, music and sound.
 * applyMusic() and applySound() only put a state into effect; the toggles save the new value and
 * then call them, so loading and pressing share one path. After that the only work per frame is
 * the back key, whose last state is kept to tell a new press from a held one.
 */
#include "menu/menu_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "menu/quality_names.h"
#include "menu/screen_switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/ui/widgets.h"
#include "state/keys.h"
#include "state/session_flags.h"

namespace qr {

namespace {
constexpr int kFirstLaunchQuality = 2;
constexpr float kFirstLaunchHoldSeconds = 10.0f;

// Truncates toward zero; values beyond the integer range (or not a number) must not be cast as is.
int truncatedLevel(float value) {
    // Has to come first: std::clamp returns a NaN unchanged, and casting that to int is undefined.
    if (std::isnan(value)) return 0;
    // The limits are compared as double because float cannot hold INT32_MAX exactly; it rounds up
    // to 2147483648, which no longer fits an int. So 2.9 gives 2, -0.7 gives 0 and 3e9 gives
    // 2147483647.
    const double t = std::trunc(static_cast<double>(value));
    return static_cast<int>(std::clamp(t, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}
}  // namespace

QR_DESCRIBE(MenuScreen) {
    c.field("CoinsTxt", &MenuScreen::coinsLabel)
        .field("MusicON", &MenuScreen::musicOnButton)
        .field("MusicOFF", &MenuScreen::musicOffButton)
        .field("SoundON", &MenuScreen::soundOnButton)
        .field("SoundOFF", &MenuScreen::soundOffButton)
        .field("ContBtnON", &MenuScreen::controlLayoutMarks)
        .field("MenuScr", &MenuScreen::menuPanel)
        .field("LevelScr", &MenuScreen::levelPanel)
        .field("SettingScr", &MenuScreen::settingsPanel)
        .field("QuitScr", &MenuScreen::quitPanel)
        .field("LanguageScr", &MenuScreen::languagePanel)
        .field("hand1", &MenuScreen::hintHand1)
        .field("hand2", &MenuScreen::hintHand2)
        .field("hand3", &MenuScreen::hintHand3)
        .field("hand4", &MenuScreen::hintHand4)
        .field("hand5", &MenuScreen::hintHand5)
        .field("handLang", &MenuScreen::languageHintHand)
        .field("level1hand", &MenuScreen::levelHintHand1)
        .field("level2hand", &MenuScreen::levelHintHand2)
        .field("level3hand", &MenuScreen::levelHintHand3)
        .field("backgrndMusic", &MenuScreen::backgroundMusic)
        .field("playerNametxt", &MenuScreen::playerNameEntry)
        .field("playerNameSet", &MenuScreen::playerNameShown)
        .field("QualityTxt", &MenuScreen::qualityLabel)
        .field("QualitySlider", &MenuScreen::qualitySlider)
        .field("selectedIndex", &MenuScreen::displayedQuad)
        .field("SelectBtn", &MenuScreen::selectButton)
        .field("BuyBtn", &MenuScreen::buyButton)
        .field("BuyPrice", &MenuScreen::priceLabel)
        .field("Quads", &MenuScreen::quadModels)
        .field("QuadSpecs", &MenuScreen::quadSpecs)
        .field("SelectedMark", &MenuScreen::selectedMark);
    c.method("ControlerNumber", &MenuScreen::setControlLayout)
        .method("MusicBtn", &MenuScreen::toggleMusic)
        .method("SoundBtn", &MenuScreen::toggleSound)
        .method("GraphicBtn", &MenuScreen::applyQualitySlider)
        .method("PlayerName", &MenuScreen::savePlayerName)
        .method("firstfunc", &MenuScreen::endFirstLaunchHold)
        .method("QuadFunction", &MenuScreen::updateShopButtons)
        .method("QuadChanger", &MenuScreen::showQuadOnDisplay)
        .method("NextQuad", &MenuScreen::showNextQuad)
        .method("PreviousQuad", &MenuScreen::showPreviousQuad)
        .method("SelectBrn", &MenuScreen::chooseQuad)
        .method("QuadPurchaser", &MenuScreen::buyQuad);
}

void MenuScreen::onCreate() {
    KeyStore& store = engine().store();
    // The menu runs at normal speed whatever time scale was in force before it loaded.
    engine().time().timeScale = 1.0f;
    updateShopButtons();
    showQuadOnDisplay();
    // Goes through the same call as a button press, which stores the number again unchanged and
    // shows its marker.
    setControlLayout(store.getInt(saved::kControlLayout));
    setText(playerNameShown, store.getString(saved::kPlayerName));
    runFirstLaunchStep();
    showCoins();
    // The two keys have opposite senses: nonzero means on for music but silent for sound. Swapping
    // the helpers' arguments would invert the setting.
    applyMusic(store.getInt(saved::kMusicOn) != 0);
    applySound(store.getInt(saved::kSoundMuted) != 0);
}

void MenuScreen::onFrame() { followBackKey(); }

// A press goes back one screen, as that screen's own way back does; holding it on goes no further.
void MenuScreen::followBackKey() {
    const bool held = engine().input().backHeld;
    const bool pressed = held && !backHeld_;
    // Updated before the early return, so that letting go is noticed too. Held states of no, yes,
    // yes, no, yes over five frames count as two presses, in the second and the fifth.
    backHeld_ = held;
    if (!pressed) return;
    // List order decides between several visible buttons. One whose click() returns false does not
    // use up the press, and the search goes on; the quit panel is offered only when no button took
    // it and the main panel is showing.
    for (SceneObject* back : backButtons)
        if (back && back->activeInScene())
            if (Button* b = back->find<Button>(); b && b->click()) return;
    if (menuPanel && menuPanel->activeInScene()) setShown(quitPanel, true);
}

// "onlyone" counts menu loads: 0 on a fresh installation, 1 after the first, 2 from then on.
void MenuScreen::runFirstLaunchStep() {
    KeyStore& store = engine().store();
    const int loads = store.getInt(saved::kMenuLoads);
    if (loads == 0) {
        store.setInt(saved::kMenuLoads, 1);
        setShown(menuPanel, false);
        setShown(settingsPanel, true);
        setShown(languagePanel, true);
        showHints(true, false);
        schedule<&MenuScreen::endFirstLaunchHold>(kFirstLaunchHoldSeconds);
        engine().setQualityLevel(kFirstLaunchQuality);
        store.setInt(saved::kQuality, kFirstLaunchQuality);
        // Leaves before choosePanel(), which would bring the main or level panel up over the
        // settings opened here.
        return;
    }
    applySavedQuality();
    if (loads == 1) {
        // The second load takes down the hints, this time including the second hand, which the
        // first launch leaves alone. Later loads do not touch them.
        store.setInt(saved::kMenuLoads, 2);
        showHints(false, true);
    }
    choosePanel();
}

// At every start after the first launch, and shown on the settings' slider.
void MenuScreen::applySavedQuality() {
    // None saved (a save from before the first launch stored one): the engine's own stays.
    const int saved =
        engine().store().get(saved::kQuality) ? engine().store().getInt(saved::kQuality) : engine().qualityLevel();
    // The level is read back after being set, which shows whether the engine took it. If it did
    // not, the slider and label show the level really in use, while the saved number stays, so the
    // message returns at the next load.
    if (saved != engine().qualityLevel()) {
        engine().setQualityLevel(saved);
        if (saved != engine().qualityLevel())
            engine().log().error("Saved graphics quality " + std::to_string(saved) + " is not a level 0 to " +
                                 std::to_string(Engine::kQualityLevels - 1) + "; using level " +
                                 std::to_string(engine().qualityLevel()) + ".");
    }
    showQuality(engine().qualityLevel());
}

void MenuScreen::showQuality(int level) {
    // Guards the name lookup below; a level without a name leaves both slider and label as they
    // were.
    if (level < 0 || level >= static_cast<int>(kQualityNames.size())) return;
    if (qualitySlider) qualitySlider->value = static_cast<float>(level);
    setText(qualityLabel, std::string(kQualityNames[static_cast<size_t>(level)]));
}

void MenuScreen::choosePanel() {
    SessionFlags& flags = sessionFlags(engine());
    // The request to open the level list serves one load: it is cleared once followed, so the next
    // load shows the main panel unless the flag is set again.
    if (flags.openLevelList) {
        setShown(menuPanel, false);
        setShown(levelPanel, true);
        flags.openLevelList = false;
    } else {
        setShown(menuPanel, true);
        setShown(levelPanel, false);
    }
}

// The first launch points at everything but the second hint; hiding covers all nine.
void MenuScreen::showHints(bool on, bool withHand2) {
    for (SceneObject* h :
         {languageHintHand, hintHand1, hintHand3, hintHand4, hintHand5, levelHintHand1, levelHintHand2, levelHintHand3})
        setShown(h, on);
    if (withHand2) setShown(hintHand2, on);
}

void MenuScreen::applyMusic(bool on) {
    setShown(musicOffButton, !on);
    setShown(musicOnButton, on);
    // Switches the whole object that carries the music, whereas applySound() pauses audio for the
    // entire engine. Music therefore stays silent while sound is muted, even with its own setting
    // on.
    if (backgroundMusic) backgroundMusic->object().setActive(on);
}

void MenuScreen::applySound(bool muted) {
    setShown(soundOffButton, muted);
    setShown(soundOnButton, !muted);
    engine().setAudioPaused(muted);
}

void MenuScreen::showCoins() { setText(coinsLabel, std::to_string(engine().store().getInt(saved::kCoins))); }

void MenuScreen::setControlLayout(int i) {
    // All markers go off first, so at most one is left showing. Layout 2 shows entry 2; the
    // numbers start at 0.
    for (SceneObject* marker : controlLayoutMarks) setShown(marker, false);
    engine().store().setInt(saved::kControlLayout, i);
    // A layout number without a button is stored as given but has no marker to show.
    if (i >= 0 && static_cast<size_t>(i) < controlLayoutMarks.size())
        setShown(controlLayoutMarks[static_cast<size_t>(i)], true);
}

void MenuScreen::toggleMusic() {
    // The old state is read from the store and not from the buttons, so the saved key alone
    // decides what a press does.
    const bool wasOn = engine().store().getInt(saved::kMusicOn) != 0;
    engine().store().setInt(saved::kMusicOn, wasOn ? 0 : 1);
    applyMusic(!wasOn);
}

void MenuScreen::toggleSound() {
    const bool wasMuted = engine().store().getInt(saved::kSoundMuted) != 0;
    engine().store().setInt(saved::kSoundMuted, wasMuted ? 0 : 1);
    applySound(!wasMuted);
}

void MenuScreen::applyQualitySlider() {
    if (!qualitySlider) return;
    // The slider holds a float, so a position between two levels counts as the lower one: 1.8
    // applies, saves and names level 1.
    const int level = truncatedLevel(qualitySlider->value);
    engine().setQualityLevel(level);
    engine().store().setInt(saved::kQuality, level);
    if (level >= 0 && level < static_cast<int>(kQualityNames.size()))
        setText(qualityLabel, std::string(kQualityNames[static_cast<size_t>(level)]));
}

void MenuScreen::savePlayerName() {
    // Without an entry field an empty name is saved, replacing the earlier one.
    const std::string name = playerNameEntry ? playerNameEntry->text : std::string();
    engine().store().setString(saved::kPlayerName, name);
    engine().log().debug("Player String :  " + name);
    setText(playerNameShown, name);
}

}  // namespace qr
