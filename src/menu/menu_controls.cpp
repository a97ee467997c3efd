#include "menu/menu_controls.h"

namespace qr {

QR_DESCRIBE(MenuControls) {
    c.field("SettingsBtn", &MenuControls::SettingsBtn)
        .field("SettingsCloseBtn", &MenuControls::SettingsCloseBtn)
        .field("LanguageBtn", &MenuControls::LanguageBtn)
        .field("LanguageCloseBtn", &MenuControls::LanguageCloseBtn)
        .field("KeysBtn", &MenuControls::KeysBtn)
        .field("KeysResetBtn", &MenuControls::KeysResetBtn)
        .field("KeysCloseBtn", &MenuControls::KeysCloseBtn)
        .field("LevelsBtn", &MenuControls::LevelsBtn)
        .field("LevelsBackBtn", &MenuControls::LevelsBackBtn)
        .field("PlayBtn", &MenuControls::PlayBtn)
        .field("NextBtn", &MenuControls::NextBtn)
        .field("PreviousBtn", &MenuControls::PreviousBtn)
        .field("NameInput", &MenuControls::NameInput)
        .field("NameSetBtn", &MenuControls::NameSetBtn)
        .field("ControlBtns", &MenuControls::ControlBtns)
        .field("BarTabs", &MenuControls::BarTabs)
        .field("RewardBtn", &MenuControls::RewardBtn)
        .field("ShowBannerBtn", &MenuControls::ShowBannerBtn)
        .field("RemoveBannerBtn", &MenuControls::RemoveBannerBtn)
        .field("QuitNoBtn", &MenuControls::QuitNoBtn)
        .field("QuitYesBtn", &MenuControls::QuitYesBtn);
}

}  // namespace qr
