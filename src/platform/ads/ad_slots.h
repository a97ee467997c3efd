#pragma once
// The slot operations shared by every screen that holds ads: a banner slot, an interstitial slot
// and the rewarded-ad attempt. A holder owns what is in its slots; a null service (ads switched
// off) leaves every slot empty.
#include <string>

#include "platform/ads/ad_services.h"

namespace qr {

// Replaces whatever the slot holds by a new banner and starts loading it.
void requestBanner(DisplayAdService* ads, BannerView& slot, const std::string& unit, BannerSize size,
                   ScreenCorner corner, const AdRequest& request);
void destroyBanner(DisplayAdService* ads, BannerView& slot);

// Replaces whatever the slot holds (loading, loaded or shown) by a new interstitial and loads it.
void requestInterstitial(DisplayAdService* ads, Interstitial& slot, const std::string& unit, const AdRequest& request);

// Shows the video ad if it is ready, else the first loaded interstitial of the pair; false when
// nothing could be shown.
bool showRewardAd(DisplayAdService* ads, VideoAdService* video, Interstitial first, Interstitial second);

}  // namespace qr
