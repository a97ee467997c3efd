#pragma once
// The results scene's screen: two seconds of loading, then the win or lose panel, the next race at
// once, and the three ways back to the menu. It holds the results screen's banner.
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
    Button* nextRaceButton = nullptr;  // races again at once: the level the win opened, or the same
    Label* nextRaceCaption = nullptr;
    Button* skipButton = nullptr;
    Label* skipCaption = nullptr;  // names the level it skips and its price
    Button* levelListButton = nullptr;
    Button* menuButton = nullptr;
    Button* showBannerButton = nullptr;
    Button* removeBannerButton = nullptr;

    static constexpr int kSkipPrice = 2500;
    static constexpr const char* kNextRaceCaption = "NEXT RACE";
    static constexpr const char* kRetryCaption = "RETRY";
    static constexpr const char* kRaceAgainCaption = "RACE AGAIN";
    static constexpr int kLastSkippableLevel = 29;
    static constexpr float kLoadingSeconds = 2.0f;

    // "SKIP LEVEL 4 (2500)", or "SKIP LEVEL 4 (FREE)" when the level after it is open.
    static std::string skipCaptionText(int level, bool free);

    void showOutcome();
    void skipLevel();
    void raceNext();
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
    // The skip can act: a level 1 to 29 is chosen and the skip is free or the balance pays it.
    bool skipOffered() const;
    // The skip's caption and whether it is shown, from the saved level, locks and balance.
    void showSkipOffer();
    const char* nextRaceCaptionText() const;
    int offeredAtCoins_ = 0;  // the balance the skip offer was worked out for
};

}  // namespace qr
