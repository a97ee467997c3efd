#pragma once
// The results scene's screen: two seconds of loading, then the win or lose panel, and the three
// ways back to the menu. It holds the results screen's banner.
#include <string>

#include "platform/ads/ad_services.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/ui/widgets.h"

namespace qr {

class EndScreen : public Component {
    QR_COMPONENT(EndScreen)
public:
    SceneObject* loadingPanel = nullptr;
    SceneObject* winPanel = nullptr;
    SceneObject* losePanel = nullptr;
    SceneObject* quitPanel = nullptr;
    AudioSource* backgroundMusic = nullptr;
    SceneObject* resultsPanel = nullptr;

    BannerView bannerView = BannerView::none;
    std::string adUnitBanner1;

    // The screen's controls, for the renderer and for scripts.
    Button* skipButton = nullptr;
    Label* skipCaption = nullptr;  // NEXT LEVEL when the next level is open, else the skip's price
    Button* levelListButton = nullptr;
    Button* menuButton = nullptr;
    Button* showBannerButton = nullptr;
    Button* removeBannerButton = nullptr;

    static constexpr int kSkipPrice = 2500;
    // The skip button's caption: it charges only when the next level is still locked.
    static constexpr const char* kSkipCaption = "SKIP LEVEL (2500)";
    static constexpr const char* kNextLevelCaption = "NEXT LEVEL";
    static constexpr int kLastSkippableLevel = 29;
    static constexpr float kLoadingSeconds = 2.0f;

    void showOutcome();
    void skipLevel();
    void backToLevelList();
    void backToMenu();
    void showBanner();
    void removeBanner();
    void requestResultsBanner();
    AdRequest adRequest() const { return {}; }

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void leave(bool showLoading, bool levelList);
    // Whether the level after the chosen one is unlocked already, so moving on to it is free.
    bool nextLevelOpen() const;
};

}  // namespace qr
