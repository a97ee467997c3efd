#include "results/end_screen.h"

#include "platform/ads/ad_access.h"
#include "platform/ads/ad_slots.h"
#include "platform/analytics/analytics.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/core/scene_object.h"
#include "state/coins.h"
#include "state/keys.h"
#include "state/session_flags.h"

namespace qr {

QR_DESCRIBE_AS(EndScreen, "endScreen") {
    c.field("Loading", &EndScreen::loadingPanel)
        .field("winpanel", &EndScreen::winPanel)
        .field("losepanel", &EndScreen::losePanel)
        .field("QuitSetting", &EndScreen::quitPanel)
        .field("backgrndMusic", &EndScreen::backgroundMusic)
        .field("MainPanel", &EndScreen::resultsPanel)
        .field("bannerView", &EndScreen::bannerView)
        .field("adUnitBanner1", &EndScreen::adUnitBanner1)
        .sessionField("EndingBool", &SessionFlags::openLevelList)
        .field("NextRaceButton", &EndScreen::nextRaceButton)
        .field("NextRaceCaption", &EndScreen::nextRaceCaption)
        .field("SkipButton", &EndScreen::skipButton)
        .field("SkipCaption", &EndScreen::skipCaption)
        .field("RestartButton", &EndScreen::levelListButton)
        .field("MenuButton", &EndScreen::menuButton)
        .field("ShowBannerButton", &EndScreen::showBannerButton)
        .field("RemoveBannerButton", &EndScreen::removeBannerButton);
    c.method("func", &EndScreen::showOutcome)
        .method("SkipBtn", &EndScreen::skipLevel)
        .method("NextRaceBtn", &EndScreen::raceNext)
        .method("RestartBtn", &EndScreen::backToLevelList)
        .method("MenuBtn", &EndScreen::backToMenu)
        .method("ShowBannerbtn", &EndScreen::showBanner)
        .method("RemoveBannerbtn", &EndScreen::removeBanner)
        .method("RequestBanner", &EndScreen::requestResultsBanner);
}

namespace {
void show(SceneObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void EndScreen::onCreate() {
    if (const AdIdentifiers* ids = adAccess(engine()).ids) adUnitBanner1 = ids->bannerUnit;
    engine().time().timeScale = 1;
    show(loadingPanel, true);
    schedule<&EndScreen::showOutcome>(kLoadingSeconds);
    KeyStore& store = engine().store();
    engine().setAudioPaused(store.getInt(saved::kSoundMuted) != 0);
    if (backgroundMusic) backgroundMusic->object().setActive(store.getInt(saved::kMusicOn) != 0);
    if (nextRaceCaption) nextRaceCaption->text = nextRaceCaptionText();
    showSkipOffer();
}

const char* EndScreen::nextRaceCaptionText() const {
    const SessionFlags& flags = sessionFlags(engine());
    if (flags.lastRaceOutcome == 0) return kRetryCaption;
    return flags.lastWinMovedOn ? kNextRaceCaption : kRaceAgainCaption;
}

std::string EndScreen::skipCaptionText(int level, bool free) {
    return "SKIP LEVEL " + std::to_string(level) + " (" + (free ? std::string("FREE") : std::to_string(kSkipPrice)) +
           ")";
}

bool EndScreen::skipOffered() const {
    const int level = engine().store().getInt(saved::kLevelNumber);
    if (level < 1 || level > kLastSkippableLevel) return false;
    return nextLevelOpen() || engine().store().getInt(saved::kCoins) >= kSkipPrice;
}

void EndScreen::showSkipOffer() {
    offeredAtCoins_ = engine().store().getInt(saved::kCoins);
    const bool offered = skipOffered();
    if (skipButton && skipButton->object().activeSelf() != offered) skipButton->object().setActive(offered);
    if (!offered || !skipCaption) return;
    const std::string text = skipCaptionText(engine().store().getInt(saved::kLevelNumber), nextLevelOpen());
    if (skipCaption->text != text) skipCaption->text = text;
}

// The comparison is strict: with level 5 chosen, a highest unlocked level of 6 means the next one
// is open, while 5 means it is still locked.
bool EndScreen::nextLevelOpen() const {
    const KeyStore& store = engine().store();
    return store.getInt(saved::kHighestUnlockedLevel) > store.getInt(saved::kLevelNumber);
}

void EndScreen::showOutcome() {
    show(loadingPanel, false);
    // Any nonzero outcome counts as a win. Each branch sets both panels, so the two never end up
    // showing together.
    if (sessionFlags(engine()).lastRaceOutcome != 0) {
        show(losePanel, false);
        show(winPanel, true);
    } else {
        show(losePanel, true);
        show(winPanel, false);
        if (Analytics* a = engine().service<Analytics>())
            a->record("LevelNumber", {{"Levels :", engine().store().getInt(saved::kHighestUnlockedLevel)}});
    }
    show(resultsPanel, true);
}

void EndScreen::onFrame() {
    if (engine().input().backHeld) show(quitPanel, true);
    // The score and a doubling pay into the balance while the screen is up.
    if (engine().store().getInt(saved::kCoins) != offeredAtCoins_) showSkipOffer();
}

void EndScreen::skipLevel() {
    if (!skipOffered()) return;
    KeyStore& store = engine().store();
    // Moving on to a level already unlocked costs nothing; only a locked one is bought.
    if (!nextLevelOpen()) addToKey(store, saved::kCoins, -kSkipPrice);
    store.setInt(saved::kLevelNumber, store.getInt(saved::kLevelNumber) + 1);
    leave(false, true);
}

void EndScreen::raceNext() {
    show(loadingPanel, true);
    engine().loadScene("Race");
    removeBanner();
}

void EndScreen::backToLevelList() { leave(true, true); }

void EndScreen::backToMenu() { leave(true, false); }

void EndScreen::leave(bool showLoading, bool levelList) {
    engine().loadScene("Menu");
    if (showLoading) show(loadingPanel, true);
    // Skip and restart open the menu on the level list; the menu clears the request.
    sessionFlags(engine()).openLevelList = levelList;
    // The banner's handle is a field of this component, so it is given up here on the way out.
    removeBanner();
}

void EndScreen::showBanner() { requestResultsBanner(); }

void EndScreen::requestResultsBanner() {
    requestBanner(adAccess(engine()).ads, bannerView, adUnitBanner1, BannerSize::mediumRectangle,
                  ScreenCorner::bottomLeft, adRequest());
}

void EndScreen::removeBanner() { destroyBanner(adAccess(engine()).ads, bannerView); }

}  // namespace qr
