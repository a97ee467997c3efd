#pragma once
// Names the menu's plain controls (navigation, the name input, the ad and quit buttons) so that
// scripts and tests can press them; it has no behaviour of its own.
#include <vector>

#include "platform/core/component.h"

namespace qr {

class MenuControls : public Component {
    QR_COMPONENT(MenuControls)
public:
    SceneObject* SettingsBtn = nullptr;
    SceneObject* SettingsCloseBtn = nullptr;
    SceneObject* LanguageBtn = nullptr;
    SceneObject* LanguageCloseBtn = nullptr;
    SceneObject* KeysBtn = nullptr;
    SceneObject* KeysResetBtn = nullptr;
    SceneObject* KeysCloseBtn = nullptr;
    SceneObject* LevelsBtn = nullptr;
    SceneObject* LevelsBackBtn = nullptr;
    SceneObject* PlayBtn = nullptr;
    SceneObject* NextBtn = nullptr;
    SceneObject* PreviousBtn = nullptr;
    SceneObject* NameInput = nullptr;
    SceneObject* NameSetBtn = nullptr;
    std::vector<SceneObject*> ControlBtns;  // touch-control layouts 0 to 3
    std::vector<SceneObject*> BarTabs;      // level-bar sections 1-10, 11-20, 21-30
    SceneObject* RewardBtn = nullptr;
    SceneObject* ShowBannerBtn = nullptr;
    SceneObject* RemoveBannerBtn = nullptr;
    SceneObject* QuitNoBtn = nullptr;
    SceneObject* QuitYesBtn = nullptr;
};

}  // namespace qr
