#pragma once
// Names the menu's plain controls (navigation, the name input, the ad and quit buttons) so that
// scripts and tests can press them; it has no behaviour of its own.
#include <vector>

#include "platform/core/component.h"

namespace qr {

class MenuControls : public Component {
    QR_COMPONENT(MenuControls)
public:
    SceneObject* settingsButton = nullptr;
    SceneObject* settingsCloseButton = nullptr;
    SceneObject* languageButton = nullptr;
    SceneObject* languageCloseButton = nullptr;
    SceneObject* keysButton = nullptr;
    SceneObject* keysResetButton = nullptr;
    SceneObject* keysCloseButton = nullptr;
    SceneObject* levelsButton = nullptr;
    SceneObject* levelsBackButton = nullptr;
    SceneObject* playButton = nullptr;
    SceneObject* nextButton = nullptr;
    SceneObject* previousButton = nullptr;
    SceneObject* nameInput = nullptr;
    SceneObject* nameSetButton = nullptr;
    std::vector<SceneObject*> layoutButtons;  // touch-control layouts 0 to 3
    std::vector<SceneObject*> barTabs;        // level-bar sections 1-10, 11-20, 21-30
    SceneObject* rewardButton = nullptr;
    SceneObject* showBannerButton = nullptr;
    SceneObject* removeBannerButton = nullptr;
    SceneObject* quitNoButton = nullptr;
    SceneObject* quitYesButton = nullptr;
};

}  // namespace qr
