#pragma once
// The main menu: settings, the first-launch hints, the choice of panel at load, and the quad bike
// shop (browse, buy, select). Every reference is wired by the "Menu" scene builder.
#include <vector>

#include "platform/core/component.h"

namespace qr {

class AudioSource;
class Label;
class Slider;

class MenuScreen : public Component {
    QR_COMPONENT(MenuScreen)
public:
    // Settings and panels.
    Label* coinsLabel = nullptr;
    SceneObject* musicOnButton = nullptr;
    SceneObject* musicOffButton = nullptr;
    SceneObject* soundOnButton = nullptr;
    SceneObject* soundOffButton = nullptr;
    std::vector<SceneObject*> controlLayoutMarks;  // selection marker per touch-control layout
    SceneObject* menuPanel = nullptr;
    SceneObject* levelPanel = nullptr;
    SceneObject* settingsPanel = nullptr;
    SceneObject* quitPanel = nullptr;
    SceneObject* languagePanel = nullptr;
    SceneObject* hintHand1 = nullptr;
    SceneObject* hintHand2 = nullptr;
    SceneObject* hintHand3 = nullptr;
    SceneObject* hintHand4 = nullptr;
    SceneObject* hintHand5 = nullptr;
    SceneObject* languageHintHand = nullptr;
    SceneObject* levelHintHand1 = nullptr;
    SceneObject* levelHintHand2 = nullptr;
    SceneObject* levelHintHand3 = nullptr;
    AudioSource* backgroundMusic = nullptr;
    Label* playerNameEntry = nullptr;
    Label* playerNameShown = nullptr;
    Label* qualityLabel = nullptr;
    Slider* qualitySlider = nullptr;
    // What the back key presses: the first of these that is on screen (the settings' and the
    // level list's ways back to the main panel); on the main panel it offers to quit.
    std::vector<SceneObject*> backButtons;

    // Quad bike shop.
    // The quad bike on display; every menu load starts on 0. Not saved.
    int displayedQuad = 0;
    SceneObject* selectButton = nullptr;
    SceneObject* buyButton = nullptr;
    Label* priceLabel = nullptr;
    std::vector<SceneObject*> quadModels;
    std::vector<SceneObject*> quadSpecs;
    SceneObject* selectedMark = nullptr;  // shown while the bike on display is the one chosen to race

    void setControlLayout(int i);
    void toggleMusic();
    void toggleSound();
    void applyQualitySlider();
    void savePlayerName();
    // Due when the first launch's settings hold is over; nothing more happens then.
    void endFirstLaunchHold() {}

    void updateShopButtons();
    void showQuadOnDisplay();
    void showNextQuad();
    void showPreviousQuad();
    void chooseQuad();
    void buyQuad();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void followBackKey();
    void runFirstLaunchStep();
    void applySavedQuality();
    void showQuality(int level);
    void choosePanel();
    void showHints(bool on, bool withHand2);
    void applyMusic(bool on);
    void applySound(bool muted);
    void showCoins();
    void markSelected();
    bool backHeld_ = false;
};

}  // namespace qr
