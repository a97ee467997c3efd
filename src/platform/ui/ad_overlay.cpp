/*
 * Turns the current local ads into screen rectangles scaled to the window, then tests presses
 * against that snapshot, with no ads giving an empty overlay.
 */
#include "platform/ui/ad_overlay.h"

#include "platform/ads/local_ads.h"

namespace qr {

bool AdOverlay::covers(float x, float y) const {
    if (fullScreen) return true;
    for (const ScreenRect& b : banners)
        if (b.contains(x, y)) return true;
    return false;
}

AdOverlay adOverlay(const LocalAds* ads, float width, float height, float scale) {
    AdOverlay o;
    if (!ads) return o;
    for (const LocalAds::BannerState& b : ads->visibleBanners()) {
        LocalAds::Pixels px = LocalAds::pixels(b.size);
        float w = px.w * scale, h = px.h * scale;
        float y = b.corner == ScreenCorner::topLeft ? 0 : height - h;
        o.banners.push_back({0, y, w, h});
    }
    if (const auto& f = ads->fullScreenAd()) {
        o.fullScreen = true;
        o.video = f->video;
        float side = 88 * scale;
        // Inset from the top right corner: at width 1280 and scale 1 the button starts at x = 1280
        // - 88 - 24 = 1168.
        o.close = {width - side - 24 * scale, 24 * scale, side, side};
    }
    return o;
}

}  // namespace qr
