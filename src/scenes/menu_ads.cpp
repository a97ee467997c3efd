// The menu's ad controller and the main panel's reward and banner buttons.
#include "services/menu_ads.h"
#include "menu/menu_controls.h"
#include "menu/menu_screen.h"
#include "scenes/menu_building.h"
#include "scenes/menu_scene.h"

namespace qr {

using namespace menu_build;

void buildMenuAds(MenuSceneParts& p) {
    Scene& s = p.scene;
    MenuControls& c = *p.controls;
    MenuAds& ads = *p.ads;
    ads.coinsLabel = p.menu->coinsLabel;  // the balance the player looks at

    SceneObject* panel = p.mainPanel;
    // 86 apart: grown to a phone's smallest touch size (about 81 units) they still do not touch.
    c.rewardButton =
        &button(s, "RewardBtn", panel, "Free Coins", {Anchor::Left, 110, -60, 180, 72}).bind(ads, "CoinsAds").object();
    c.showBannerButton = &button(s, "ShowBannerBtn", panel, "Show Banner", {Anchor::Left, 110, 26, 180, 64})
                              .bind(ads, "ShowBannerbtn")
                              .object();
    c.removeBannerButton = &button(s, "RemoveBannerBtn", panel, "Hide Banner", {Anchor::Left, 110, 112, 180, 64})
                                .bind(ads, "RemoveBannerbtn")
                                .object();
}

}  // namespace qr
