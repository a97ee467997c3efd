/*
 * Gives the menu's navigation, name, layout, reward, banner and quit controls the names by which
 * they can be found, and holds no logic beyond that table.
 */
#include "menu/menu_controls.h"

namespace qr {

QR_DESCRIBE(MenuControls) {
    // Nearly all of these fields share one type, so two swapped entries would still compile and a
    // press by name would reach the wrong control. "ControlBtns" and "BarTabs" name whole lists,
    // where the position of an entry tells which layout or section it stands for.
    c.field("SettingsBtn", &MenuControls::settingsButton)
        .field("SettingsCloseBtn", &MenuControls::settingsCloseButton)
        .field("LanguageBtn", &MenuControls::languageButton)
        .field("LanguageCloseBtn", &MenuControls::languageCloseButton)
        .field("KeysBtn", &MenuControls::keysButton)
        .field("KeysResetBtn", &MenuControls::keysResetButton)
        .field("KeysCloseBtn", &MenuControls::keysCloseButton)
        .field("LevelsBtn", &MenuControls::levelsButton)
        .field("LevelsBackBtn", &MenuControls::levelsBackButton)
        .field("PlayBtn", &MenuControls::playButton)
        .field("NextBtn", &MenuControls::nextButton)
        .field("PreviousBtn", &MenuControls::previousButton)
        .field("NameInput", &MenuControls::nameInput)
        .field("NameSetBtn", &MenuControls::nameSetButton)
        .field("ControlBtns", &MenuControls::layoutButtons)
        .field("BarTabs", &MenuControls::barTabs)
        .field("RewardBtn", &MenuControls::rewardButton)
        .field("ShowBannerBtn", &MenuControls::showBannerButton)
        .field("RemoveBannerBtn", &MenuControls::removeBannerButton)
        .field("QuitNoBtn", &MenuControls::quitNoButton)
        .field("QuitYesBtn", &MenuControls::quitYesButton);
}

}  // namespace qr
