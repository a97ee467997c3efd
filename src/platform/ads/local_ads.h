#pragma once
// The ad services on a machine without an ad network: loads finish after a set number of real
// seconds with a set fill, loaded banners and shown full-screen ads are kept as state for the
// renderer, and every call the game makes is traced for tests and scripts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_services.h"
#include "platform/core/engine.h"

namespace qr {

class LocalAds final : public DisplayAdService {
public:
    // Loads are timed on `time`'s real clock and frame count.
    explicit LocalAds(const GameTime& time) : time_(&time) {}

    // Settings that scripts and the desktop game change.
    void setVideoReady(bool ready) { videoReady_ = ready; }
    void setFill(bool fill) { fill_ = fill; }
    void setLoadSeconds(double seconds) { loadSeconds_ = seconds < 0 ? 0 : seconds; }
    bool fill() const { return fill_; }
    double loadSeconds() const { return loadSeconds_; }

    // Back to how it starts: no ad objects, an empty trace, the default settings.
    void reset();

    // Each call the game made, one line each, the identifier last.
    const std::vector<std::string>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }
    bool traced(const std::string& call) const;
    static constexpr size_t kMaxTrace = 10000;

    // What the renderer draws.
    struct BannerState {
        std::string unit;
        BannerSize size;
        ScreenCorner corner;
    };
    std::vector<BannerState> visibleBanners() const;
    // A banner's size on the reference screen.
    struct Pixels {
        float w, h;
    };
    static constexpr Pixels pixels(BannerSize size) {
        return size == BannerSize::standard ? Pixels{320, 50} : Pixels{300, 250};
    }
    struct FullScreenAd {
        bool video = false;
        std::string unit;  // empty for the video ad
    };
    const std::optional<FullScreenAd>& fullScreenAd() const { return fullScreen_; }
    // The full-screen ad's close button.
    void closeFullScreenAd() { fullScreen_.reset(); }

    // DisplayAdService
    void initialise(const std::string& id) override;
    BannerView createBanner(const std::string& unit, BannerSize size, ScreenCorner corner) override;
    void loadBanner(BannerView banner, const AdRequest& request) override;
    void destroyBanner(BannerView banner) override;
    Interstitial createInterstitial(const std::string& unit) override;
    void loadInterstitial(Interstitial ad, const AdRequest& request) override;
    bool isLoaded(Interstitial ad) const override;
    void showInterstitial(Interstitial ad) override;
    void destroyInterstitial(Interstitial ad) override;

    // The video side, served through LocalVideoAds.
    void initialiseVideo(const std::string& gameId);
    bool videoReady() const { return videoReady_; }
    void showVideo();

private:
    // A load decides its outcome by the fill when it starts, and completes at the first frame
    // after it started once its time has passed.
    struct Load {
        bool started = false;
        bool fills = false;
        double due = 0;
        int64_t frame = 0;
    };
    struct AdObject {
        int id = 0;
        bool banner = false;
        std::string unit;
        BannerSize size = BannerSize::standard;
        ScreenCorner corner = ScreenCorner::topLeft;
        Load load;
        bool shown = false;  // an interstitial shows once
    };
    bool loaded(const Load& l) const;
    AdObject* find(int id);
    const AdObject* find(int id) const;
    void startLoad(Load& l);
    void note(std::string line);

    const GameTime* time_;
    bool videoReady_ = false;
    bool fill_ = true;
    double loadSeconds_ = 0;
    int nextId_ = 1;
    std::vector<AdObject> objects_;
    std::optional<FullScreenAd> fullScreen_;
    std::vector<std::string> trace_;
};

// The video service of LocalAds (both services initialise with one text, so they are two objects).
class LocalVideoAds final : public VideoAdService {
public:
    explicit LocalVideoAds(LocalAds& ads) : ads_(&ads) {}
    void initialise(const std::string& gameId) override { ads_->initialiseVideo(gameId); }
    bool isReady() const override { return ads_->videoReady(); }
    void show() override { ads_->showVideo(); }

private:
    LocalAds* ads_;
};

}  // namespace qr
