// Banners and the full-screen ad lie over the scene in their places.
#include <gtest/gtest.h>

#include "platform/ads/local_ads.h"
#include "platform/ui/ad_overlay.h"

namespace qr {
namespace {

TEST(AdOverlay, BannersSitInTheirCornersAndTheFullScreenAdCoversEverything) {
    GameTime time;
    LocalAds ads(time);
    ads.initialise("app");
    BannerView top = ads.createBanner("unit-top", BannerSize::standard, ScreenCorner::topLeft);
    BannerView bottom = ads.createBanner("unit-bottom", BannerSize::mediumRectangle, ScreenCorner::bottomLeft);
    ads.loadBanner(top, {});
    ads.loadBanner(bottom, {});
    time.frameCount += 1;  // loads finish at a later frame
    AdOverlay o = adOverlay(&ads, 640, 360, 0.5f);
    ASSERT_EQ(o.banners.size(), 2u);
    EXPECT_FLOAT_EQ(o.banners[0].y, 0);
    EXPECT_FLOAT_EQ(o.banners[0].w, 160);
    EXPECT_FLOAT_EQ(o.banners[1].y, 360 - 125);
    EXPECT_TRUE(o.covers(10, 10));
    EXPECT_FALSE(o.covers(400, 100));
    EXPECT_FALSE(o.fullScreen);

    ads.setVideoReady(true);
    ads.showVideo();
    o = adOverlay(&ads, 640, 360, 0.5f);
    EXPECT_TRUE(o.fullScreen && o.video);
    EXPECT_TRUE(o.covers(400, 100));
    EXPECT_GT(o.close.x, 320);  // in the top right
    EXPECT_LT(o.close.y, 60);
    ads.closeFullScreenAd();
    EXPECT_FALSE(adOverlay(&ads, 640, 360, 0.5f).fullScreen);
}

}  // namespace
}  // namespace qr
