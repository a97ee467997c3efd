#include "results/end_screen.h"

#include "platform/ads/ad_access.h"
#include "platform/ads/ad_slots.h"
#include "platform/analytics/analytics.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/key_store.h"

namespace qr {

QR_DESCRIBE(endScreen) {
    c.field("Loading", &endScreen::Loading)
        .field("winpanel", &endScreen::winpanel)
        .field("losepanel", &endScreen::losepanel)
        .field("QuitSetting", &endScreen::QuitSetting)
        .field("backgrndMusic", &endScreen::backgroundMusic)
        .field("MainPanel", &endScreen::MainPanel)
        .field("bannerView", &endScreen::bannerView)
        .field("adUnitBanner1", &endScreen::adUnitBanner1)
        .shared("EndingBool", &ProcessFlags::EndingBool)
        .field("SkipButton", &endScreen::SkipButton)
        .field("SkipCaption", &endScreen::SkipCaption)
        .field("RestartButton", &endScreen::RestartButton)
        .field("MenuButton", &endScreen::MenuButton)
        .field("ShowBannerButton", &endScreen::ShowBannerButton)
        .field("RemoveBannerButton", &endScreen::RemoveBannerButton);
    c.method("func", &endScreen::func)
        .method("SkipBtn", &endScreen::SkipBtn)
        .method("RestartBtn", &endScreen::RestartBtn)
        .method("MenuBtn", &endScreen::MenuBtn)
        .method("ShowBannerbtn", &endScreen::ShowBannerbtn)
        .method("RemoveBannerbtn", &endScreen::RemoveBannerbtn)
        .method("RequestBanner", &endScreen::RequestBanner);
}

namespace {
void show(SceneObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void endScreen::onCreate() {
    if (const AdIdentifiers* ids = adAccess(engine()).ids) adUnitBanner1 = ids->bannerUnit;
    engine().time().timeScale = 1;
    show(Loading, true);
    schedule("func", kLoadingSeconds);
    KeyStore& store = engine().store();
    engine().setAudioPaused(store.getInt("Sound") != 0);
    if (backgroundMusic) backgroundMusic->object().setActive(store.getInt("Music") != 0);
    if (SkipCaption) SkipCaption->text = nextLevelOpen() ? kNextLevelCaption : kSkipCaption;
}

bool endScreen::nextLevelOpen() const {
    const KeyStore& store = engine().store();
    return store.getInt("LockNumber") > store.getInt("LevelNumber");
}

void endScreen::func() {
    show(Loading, false);
    if (ProcessFlags::winlose != 0) {
        show(losepanel, false);
        show(winpanel, true);
    } else {
        show(losepanel, true);
        show(winpanel, false);
        if (Analytics* a = engine().service<Analytics>())
            a->record("LevelNumber", {{"Levels :", engine().store().getInt("LockNumber")}});
    }
    show(MainPanel, true);
}

void endScreen::onFrame() {
    if (engine().input().backHeld) show(QuitSetting, true);
}

void endScreen::SkipBtn() {
    KeyStore& store = engine().store();
    const int level = store.getInt("LevelNumber");
    const int coins = store.getInt("coins");
    if (level == 0 || level > kLastSkippableLevel) return;
    // Moving on to a level already unlocked costs nothing; only a locked one is bought.
    if (!nextLevelOpen()) {
        if (coins < kSkipPrice) return;
        store.setInt("coins", coins - kSkipPrice);
    }
    store.setInt("LevelNumber", level + 1);
    leave(false, true);
}

void endScreen::RestartBtn() { leave(true, true); }

void endScreen::MenuBtn() { leave(true, false); }

void endScreen::leave(bool showLoading, bool levelList) {
    engine().loadScene("Menu");
    if (showLoading) show(Loading, true);
    EndingBool = levelList;
    RemoveBannerbtn();
}

void endScreen::ShowBannerbtn() { RequestBanner(); }

void endScreen::RequestBanner() {
    requestBanner(adAccess(engine()).ads, bannerView, adUnitBanner1, BannerSize::mediumRectangle,
                  ScreenCorner::bottomLeft, CreateAdRequest());
}

void endScreen::RemoveBannerbtn() { destroyBanner(adAccess(engine()).ads, bannerView); }

}  // namespace qr
