// The local ad services: load timing and fill, what the renderer is given, the call trace, and
// the slot operations every ad holder shares.
#include <gtest/gtest.h>

#include "platform/ads/ad_slots.h"
#include "platform/ads/local_ads.h"

namespace qr {
namespace {

// Steps the local ad services through time by hand and checks what each call leaves behind. Only
// frame() moves the clock, and the ad objects follow the fixture's own GameTime, so a load can
// finish only when a test steps it. The members are declared in the order they depend on each
// other: the clock, the ads built on it, then the video built on the ads. Video and interstitials
// therefore share one trace and one full-screen ad. Later tests go through the slot helpers, which
// take the service by pointer and change the caller's slot.
struct LocalAdsTest : ::testing::Test {
    GameTime time;
    LocalAds ads{time};
    LocalVideoAds video{ads};
    void frame(double seconds = 1.0 / 60) {
        time.realSinceStart += seconds;
        ++time.frameCount;
    }
};

TEST_F(LocalAdsTest, LoadCompletesAtTheNextFrameByDefault) {
    Interstitial ad = ads.createInterstitial("unit-1");
    ads.loadInterstitial(ad, {});
    // No frame has passed since the load began, so even with no wait set the ad must not be ready
    // within the same frame.
    EXPECT_FALSE(ads.isLoaded(ad));
    frame();
    EXPECT_TRUE(ads.isLoaded(ad));
}

TEST_F(LocalAdsTest, LoadTakesTheSetRealSeconds) {
    ads.setLoadSeconds(2.0);
    Interstitial ad = ads.createInterstitial("unit-1");
    ads.loadInterstitial(ad, {});
    frame(1.5);
    EXPECT_FALSE(ads.isLoaded(ad));
    // The steps add up to exactly the 2.0 s that were set, so a load counts as complete on
    // reaching the limit, not only after passing it.
    frame(0.5);
    EXPECT_TRUE(ads.isLoaded(ad));
}

TEST_F(LocalAdsTest, NoFillNeverLoadsAndTheFillIsTakenWhenTheLoadStarts) {
    ads.setFill(false);
    Interstitial empty = ads.createInterstitial("unit-1");
    ads.loadInterstitial(empty, {});
    // Fill comes back before any frame has run. If it were read when the load completes, the first
    // ad would load as well.
    ads.setFill(true);
    Interstitial full = ads.createInterstitial("unit-2");
    ads.loadInterstitial(full, {});
    // Ten seconds is far beyond the default wait, so the empty ad is unloaded for want of fill and
    // not for want of time.
    frame(10);
    EXPECT_FALSE(ads.isLoaded(empty));
    EXPECT_TRUE(ads.isLoaded(full));
}

TEST_F(LocalAdsTest, ShownInterstitialIsFullScreenOnceUntilClosed) {
    Interstitial ad = ads.createInterstitial("unit-1");
    ads.loadInterstitial(ad, {});
    frame();
    ads.showInterstitial(ad);
    ASSERT_TRUE(ads.fullScreenAd());
    EXPECT_EQ(ads.fullScreenAd()->unit, "unit-1");
    // Showing uses up the load: the ad stops being loaded while it is still on screen.
    EXPECT_FALSE(ads.isLoaded(ad));
    ads.closeFullScreenAd();
    EXPECT_FALSE(ads.fullScreenAd());
    // The same handle shown again after closing gives nothing.
    ads.showInterstitial(ad);
    EXPECT_FALSE(ads.fullScreenAd());
}

TEST_F(LocalAdsTest, UnloadedInterstitialShowsNothing) {
    Interstitial ad = ads.createInterstitial("unit-1");
    ads.showInterstitial(ad);
    EXPECT_FALSE(ads.fullScreenAd());
}

TEST_F(LocalAdsTest, VideoShowsOnlyWhenReady) {
    video.show();
    EXPECT_FALSE(ads.fullScreenAd());
    ads.setVideoReady(true);
    EXPECT_TRUE(video.isReady());
    video.show();
    ASSERT_TRUE(ads.fullScreenAd());
    EXPECT_TRUE(ads.fullScreenAd()->video);
}

TEST_F(LocalAdsTest, LoadedBannersAreDrawnUntilDestroyed) {
    BannerView b = ads.createBanner("banner", BannerSize::mediumRectangle, ScreenCorner::bottomLeft);
    ads.loadBanner(b, {});
    EXPECT_TRUE(ads.visibleBanners().empty());
    frame();
    // An assert, because the next lines index the first element.
    ASSERT_EQ(ads.visibleBanners().size(), 1u);
    EXPECT_EQ(ads.visibleBanners()[0].size, BannerSize::mediumRectangle);
    EXPECT_EQ(ads.visibleBanners()[0].corner, ScreenCorner::bottomLeft);
    ads.destroyBanner(b);
    EXPECT_TRUE(ads.visibleBanners().empty());
}

TEST_F(LocalAdsTest, TraceHasOneLinePerCallWithTheIdentifierLast) {
    ads.initialise("app");
    video.initialise("game");
    BannerView b = ads.createBanner("ban", BannerSize::standard, ScreenCorner::topLeft);
    ads.loadBanner(b, {});
    ads.destroyBanner(b);
    Interstitial i = ads.createInterstitial("int");
    ads.loadInterstitial(i, {});
    (void)ads.isLoaded(i);
    (void)video.isReady();
    // No frame has run since the load, so this ad is not ready, yet the call still gets its line:
    // the trace records calls, not their results. The isLoaded and isReady queries above add none.
    ads.showInterstitial(i);
    ads.destroyInterstitial(i);
    video.show();
    ads.createBanner("ban2", BannerSize::mediumRectangle, ScreenCorner::bottomLeft);
    const std::vector<std::string> want{"initialise ads app",
                                        "initialise video game",
                                        "create banner standard top-left ban",
                                        "load banner ban",
                                        "destroy banner ban",
                                        "create interstitial int",
                                        "load interstitial int",
                                        "show interstitial int",
                                        "destroy interstitial int",
                                        "show video",
                                        "create banner medium-rectangle bottom-left ban2"};
    EXPECT_EQ(ads.trace(), want);
    EXPECT_TRUE(ads.traced("create banner standard top-left"));
    EXPECT_TRUE(ads.traced("show video"));
    // This is a leading piece of a traced line but stops inside the word "top-left". A match must
    // end at a whole word, so the identifier can be left off but a word cannot be cut.
    EXPECT_FALSE(ads.traced("create banner standard top"));
    ads.reset();
    EXPECT_TRUE(ads.trace().empty());
}

TEST_F(LocalAdsTest, ResetForgetsObjectsAndSettings) {
    ads.setVideoReady(true);
    ads.setFill(false);
    ads.setLoadSeconds(5);
    Interstitial i = ads.createInterstitial("int");
    ads.reset();
    EXPECT_FALSE(video.isReady());
    EXPECT_TRUE(ads.fill());
    EXPECT_EQ(ads.loadSeconds(), 0);
    // The handle dates from before the reset. Fill is on and the wait is zero again, so it stays
    // unloaded only because its object was forgotten.
    ads.loadInterstitial(i, {});
    frame();
    EXPECT_FALSE(ads.isLoaded(i));
}

TEST_F(LocalAdsTest, RequestReplacesWhateverTheSlotHolds) {
    Interstitial slot = Interstitial::none;
    requestInterstitial(&ads, slot, "int", {});
    Interstitial first = slot;
    frame();
    requestInterstitial(&ads, slot, "int", {});
    EXPECT_NE(slot, first);
    EXPECT_FALSE(ads.isLoaded(first));
    // The replacement is a new object with its own load, which has not had a frame yet.
    EXPECT_FALSE(ads.isLoaded(slot));
    EXPECT_EQ(ads.trace().back(), "load interstitial int");
    EXPECT_TRUE(ads.traced("destroy interstitial int"));
}

TEST_F(LocalAdsTest, BannerSlotHoldsOneBannerAndEmptyDestroyDoesNothing) {
    BannerView slot = BannerView::none;
    destroyBanner(&ads, slot);
    EXPECT_TRUE(ads.trace().empty());
    requestBanner(&ads, slot, "ban", BannerSize::standard, ScreenCorner::topLeft, {});
    requestBanner(&ads, slot, "ban", BannerSize::standard, ScreenCorner::topLeft, {});
    frame();
    EXPECT_EQ(ads.visibleBanners().size(), 1u);
    EXPECT_EQ(ads.trace()[2], "destroy banner ban");
    destroyBanner(&ads, slot);
    EXPECT_EQ(slot, BannerView::none);
    EXPECT_TRUE(ads.visibleBanners().empty());
}

struct RewardCase {
    const char* what;
    // load1 and load2 become the fill setting in force when each interstitial is requested.
    bool videoReady, load1, load2;
    const char* shown;  // the trace line of what was shown, or "" for nothing
};

TEST_F(LocalAdsTest, RewardAttemptPrefersVideoThenFirstThenSecond) {
    const RewardCase cases[] = {
        {"video ready beats a loaded interstitial", true, true, true, "show video"},
        {"first interstitial", false, true, true, "show interstitial one"},
        {"second when the first is not loaded", false, false, true, "show interstitial two"},
        {"nothing", false, false, false, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so ads, settings and trace from the previous case must go
        // first.
        ads.reset();
        ads.setVideoReady(c.videoReady);
        Interstitial one = Interstitial::none, two = Interstitial::none;
        ads.setFill(c.load1);
        requestInterstitial(&ads, one, "one", {});
        ads.setFill(c.load2);
        requestInterstitial(&ads, two, "two", {});
        frame();
        // Drops the create and load lines but keeps the loaded ads, so the trace then holds only
        // what showRewardAd does.
        ads.clearTrace();
        EXPECT_EQ(showRewardAd(&ads, &video, one, two), *c.shown != 0);
        // Comparing the whole trace also proves that no other show was attempted, such as one for
        // the unloaded first interstitial before the second.
        if (*c.shown) EXPECT_EQ(ads.trace(), std::vector<std::string>{c.shown});
        else
            EXPECT_TRUE(ads.trace().empty());
    }
}

TEST_F(LocalAdsTest, SwitchedOffAdsDoNothing) {
    Interstitial slot = Interstitial::none;
    // A null service stands for ads being switched off: the slot stays empty and no reward ad is
    // reported as shown.
    requestInterstitial(nullptr, slot, "int", {});
    EXPECT_EQ(slot, Interstitial::none);
    EXPECT_FALSE(showRewardAd(nullptr, nullptr, slot, slot));
}

}  // namespace
}  // namespace qr
