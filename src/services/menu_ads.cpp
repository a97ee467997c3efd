/*
 * Looks up the engine's ad access for each operation and hands it, with this component's own slots
 * and unit names, to the shared slot helpers. onCreate fills in the unit names first, because
 * initAds goes straight on to request both interstitials with them. The handlers then work on the
 * same three slots: a banner that is requested or destroyed, and the interstitial pair that
 * watchAdForCoins offers for showing and requests again.
 */
#include "services/menu_ads.h"

#include "platform/ads/ad_access.h"
#include "platform/ads/ad_slots.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "state/coins.h"
#include "state/keys.h"

namespace qr {

// The strings are the bound names and differ from the C++ ones: "coinstxt" is coinsLabel and
// "CoinsAds" is watchAdForCoins. Renaming a member here must leave its string alone.
QR_DESCRIBE_AS(MenuAds, "adsdemo") {
    c.field("appId", &MenuAds::appId)
        .field("adUnitBanner1", &MenuAds::adUnitBanner1)
        .field("adUnitInterstitial1", &MenuAds::adUnitInterstitial1)
        .field("adUnitInterstitial2", &MenuAds::adUnitInterstitial2)
        .field("bannerView", &MenuAds::bannerView)
        .field("interstitial1", &MenuAds::interstitial1)
        .field("interstitial2", &MenuAds::interstitial2)
        .field("coinstxt", &MenuAds::coinsLabel);
    c.method("initAds", &MenuAds::initAds)
        .method("ShowBannerbtn", &MenuAds::showBanner)
        .method("RequestBanner", &MenuAds::requestMenuBanner)
        .method("RemoveBannerbtn", &MenuAds::removeBanner)
        .method("LevelsAds", &MenuAds::hideBannerForLevels)
        .method("CoinsAds", &MenuAds::watchAdForCoins)
        .method("RequestInterstitial1", &MenuAds::requestFirstInterstitial)
        .method("RequestInterstitial2", &MenuAds::requestSecondInterstitial);
}

void MenuAds::onCreate() {
    if (const AdIdentifiers* ids = adAccess(engine()).ids) {
        appId = ids->appId;
        adUnitBanner1 = ids->bannerUnit;
        adUnitInterstitial1 = ids->interstitialUnit1;
        adUnitInterstitial2 = ids->interstitialUnit2;
    }
    initAds();
}

void MenuAds::initAds() {
    const AdAccess a = adAccess(engine());
    if (!a.ads) return;
    a.ads->initialise(appId);
    requestFirstInterstitial();
    requestSecondInterstitial();
    if (a.video) a.video->initialise(a.ids->videoGameId);
}

void MenuAds::showBanner() { requestMenuBanner(); }

void MenuAds::requestMenuBanner() {
    requestBanner(adAccess(engine()).ads, bannerView, adUnitBanner1, BannerSize::standard, ScreenCorner::topLeft,
                  adRequest());
}

void MenuAds::removeBanner() { destroyBanner(adAccess(engine()).ads, bannerView); }

void MenuAds::hideBannerForLevels() { destroyBanner(adAccess(engine()).ads, bannerView); }

void MenuAds::watchAdForCoins() {
    const AdAccess a = adAccess(engine());
    if (showRewardAd(a.ads, a.video, interstitial1, interstitial2)) {
        KeyStore& store = engine().store();
        // A saved balance of 250 becomes 1250. Near the top, 2147483000 + 1000 stops at 2147483647
        // instead of wrapping to a negative balance.
        addToKey(store, saved::kCoins, kRewardCoins);
        if (coinsLabel) coinsLabel->text = std::to_string(store.getInt(saved::kCoins));
    }
    // Outside the if, so both slots are requested again even when no ad was shown and no coins
    // were paid.
    requestFirstInterstitial();
    requestSecondInterstitial();
}

void MenuAds::requestFirstInterstitial() {
    requestInterstitial(adAccess(engine()).ads, interstitial1, adUnitInterstitial1, adRequest());
}

void MenuAds::requestSecondInterstitial() {
    requestInterstitial(adAccess(engine()).ads, interstitial2, adUnitInterstitial2, adRequest());
}

}  // namespace qr
