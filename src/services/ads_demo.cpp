/*
 * Runs a screen's ads: it copies the ad identifiers into its fields, starts the ad services,
 * requests two interstitials, and requests or destroys one banner when asked. Creation loads the
 * identifiers before initAds, because the requests read the unit names from those fields. CoinsAds
 * tries to show a reward ad, adds coins to the saved balance if that succeeds, then requests both
 * interstitials again. Ad access is looked up afresh for each operation instead of being kept.
 */
#include "services/ads_demo.h"

#include "platform/ads/ad_access.h"
#include "platform/ads/ad_slots.h"
#include "platform/core/engine.h"
#include "platform/store/key_store.h"
#include "state/coins.h"

namespace qr {

QR_DESCRIBE(adsdemo) {
    c.field("appId", &adsdemo::appId)
        .field("adUnitBanner1", &adsdemo::adUnitBanner1)
        .field("adUnitInterstitial1", &adsdemo::adUnitInterstitial1)
        .field("adUnitInterstitial2", &adsdemo::adUnitInterstitial2)
        .field("bannerView", &adsdemo::bannerView)
        .field("interstitial1", &adsdemo::interstitial1)
        .field("interstitial2", &adsdemo::interstitial2)
        .field("coinstxt", &adsdemo::coinstxt);
    c.method("initAds", &adsdemo::initAds)
        .method("ShowBannerbtn", &adsdemo::ShowBannerbtn)
        .method("RequestBanner", &adsdemo::RequestBanner)
        .method("RemoveBannerbtn", &adsdemo::RemoveBannerbtn)
        .method("LevelsAds", &adsdemo::LevelsAds)
        .method("CoinsAds", &adsdemo::CoinsAds)
        .method("RequestInterstitial1", &adsdemo::RequestInterstitial1)
        .method("RequestInterstitial2", &adsdemo::RequestInterstitial2);
}

void adsdemo::onCreate() {
    // Without identifiers the fields keep the values they already had, and initAds still runs.
    if (const AdIdentifiers* ids = adAccess(engine()).ids) {
        appId = ids->appId;
        adUnitBanner1 = ids->bannerUnit;
        adUnitInterstitial1 = ids->interstitialUnit1;
        adUnitInterstitial2 = ids->interstitialUnit2;
    }
    initAds();
}

void adsdemo::initAds() {
    const AdAccess a = adAccess(engine());
    // With no ad service nothing is requested, and the video service is not started either.
    if (!a.ads) return;
    a.ads->initialise(appId);
    RequestInterstitial1();
    RequestInterstitial2();
    if (a.video) a.video->initialise(a.ids->videoGameId);
}

void adsdemo::ShowBannerbtn() { RequestBanner(); }

void adsdemo::RequestBanner() {
    requestBanner(adAccess(engine()).ads, bannerView, adUnitBanner1, BannerSize::standard, ScreenCorner::topLeft,
                  CreateAdRequest());
}

void adsdemo::RemoveBannerbtn() { destroyBanner(adAccess(engine()).ads, bannerView); }

void adsdemo::LevelsAds() { destroyBanner(adAccess(engine()).ads, bannerView); }

void adsdemo::CoinsAds() {
    const AdAccess a = adAccess(engine());
    if (showRewardAd(a.ads, a.video, interstitial1, interstitial2)) {
        KeyStore& store = engine().store();
        addToKey(store, "coins", kRewardCoins);
        // Read back from the store, so the label shows the balance actually saved, including when
        // the addition stopped at the 32-bit limit.
        if (coinstxt) coinstxt->text = std::to_string(store.getInt("coins"));
    }
    // Reached whether or not an ad was shown, so a failed attempt also leads to fresh requests.
    RequestInterstitial1();
    RequestInterstitial2();
}

void adsdemo::RequestInterstitial1() {
    requestInterstitial(adAccess(engine()).ads, interstitial1, adUnitInterstitial1, CreateAdRequest());
}

void adsdemo::RequestInterstitial2() {
    requestInterstitial(adAccess(engine()).ads, interstitial2, adUnitInterstitial2, CreateAdRequest());
}

}  // namespace qr
