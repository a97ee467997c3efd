#pragma once
// The two ad services the game talks to: banners and interstitials from one, rewarded video from
// the other. A phone build fills these with the networks' own libraries; the desktop and the
// tests use LocalAds. Only the operations the game uses are here.
#include <string>

namespace qr {

// Handles of the banners and interstitials the display-ad service creates; `none` is an empty
// slot.
enum class BannerView : int { none = 0 };
enum class Interstitial : int { none = 0 };

enum class BannerSize { standard, mediumRectangle };
enum class ScreenCorner { topLeft, bottomLeft };

// What a load asks for. The game never targets or adds extras, so it carries nothing.
struct AdRequest {};

class DisplayAdService {
public:
    virtual ~DisplayAdService() = default;
    virtual void initialise(const std::string& appId) = 0;

    virtual BannerView createBanner(const std::string& unit, BannerSize size, ScreenCorner corner) = 0;
    // The service shows the banner once it has loaded.
    virtual void loadBanner(BannerView banner, const AdRequest& request) = 0;
    virtual void destroyBanner(BannerView banner) = 0;

    virtual Interstitial createInterstitial(const std::string& unit) = 0;
    virtual void loadInterstitial(Interstitial ad, const AdRequest& request) = 0;
    virtual bool isLoaded(Interstitial ad) const = 0;
    virtual void showInterstitial(Interstitial ad) = 0;
    virtual void destroyInterstitial(Interstitial ad) = 0;
};

class VideoAdService {
public:
    virtual ~VideoAdService() = default;
    virtual void initialise(const std::string& gameId) = 0;
    // The default placement has an ad ready to show.
    virtual bool isReady() const = 0;
    virtual void show() = 0;
};

}  // namespace qr
