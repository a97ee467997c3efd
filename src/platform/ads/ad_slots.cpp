/*
 * Fills, empties and shows ad slots through the services passed in. A request destroys the old ad
 * before its handle is overwritten, since the destroy call needs that handle.
 */
#include "platform/ads/ad_slots.h"

namespace qr {

void requestBanner(DisplayAdService* ads, BannerView& slot, const std::string& unit, BannerSize size,
                   ScreenCorner corner, const AdRequest& request) {
    if (!ads) return;
    destroyBanner(ads, slot);
    slot = ads->createBanner(unit, size, corner);
    ads->loadBanner(slot, request);
}

void destroyBanner(DisplayAdService* ads, BannerView& slot) {
    if (!ads || slot == BannerView::none) return;
    ads->destroyBanner(slot);
    // Emptying the slot makes a repeated call do nothing instead of destroying the same handle
    // twice.
    slot = BannerView::none;
}

void requestInterstitial(DisplayAdService* ads, Interstitial& slot, const std::string& unit, const AdRequest& request) {
    if (!ads) return;
    if (slot != Interstitial::none) ads->destroyInterstitial(slot);
    slot = ads->createInterstitial(unit);
    ads->loadInterstitial(slot, request);
}

bool showRewardAd(DisplayAdService* ads, VideoAdService* video, Interstitial first, Interstitial second) {
    // A ready video ends the attempt here, so it needs no display service and leaves both
    // interstitials unshown.
    if (video && video->isReady()) {
        video->show();
        return true;
    }
    if (!ads) return false;
    for (Interstitial ad : {first, second})
        if (ad != Interstitial::none && ads->isLoaded(ad)) {
            ads->showInterstitial(ad);
            return true;
        }
    return false;
}

}  // namespace qr
