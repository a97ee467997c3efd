#pragma once
// The menu's ad controller: starts both ad services each time the menu loads, holds the menu's
// banner and interstitial pair, and pays coins for a rewarded ad.
#include <string>

#include "platform/ads/ad_services.h"
#include "platform/core/component.h"
#include "platform/ui/widgets.h"

namespace qr {

class MenuAds : public Component {
    QR_COMPONENT(MenuAds)
public:
    std::string appId;
    std::string adUnitBanner1;
    std::string adUnitInterstitial1;
    std::string adUnitInterstitial2;
    BannerView bannerView = BannerView::none;
    Interstitial interstitial1 = Interstitial::none;
    Interstitial interstitial2 = Interstitial::none;
    Label* coinsLabel = nullptr;

    static constexpr int kRewardCoins = 1000;

    void initAds();
    void showBanner();
    void requestMenuBanner();
    void removeBanner();
    void hideBannerForLevels();
    void watchAdForCoins();
    void requestFirstInterstitial();
    void requestSecondInterstitial();
    AdRequest adRequest() const { return {}; }

protected:
    void onCreate() override;
};

}  // namespace qr
