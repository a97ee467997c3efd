// The order in which each ad holder calls the services: the services act on each call as it
// comes, so a banner created before the old one is destroyed, or a reward paid for an ad shown
// after the pair was thrown away, would be a different game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "platform/store/memory_store.h"
#include "results/end_screen.h"
#include "results/results_table.h"
#include "services/menu_ads.h"

namespace qr {
namespace {

struct OrderCase {
    const char* what;
    const char* scene;
    bool videoReady;
    // Null: the trace of the scene's start. Otherwise run after the first frame, once the
    // interstitials have loaded, with the trace cleared.
    std::function<void(Engine&)> act;
    // $APP, $BAN, $I1, $I2 and $VID stand for the configured identifiers.
    std::vector<std::string> want;
};

std::string withIds(std::string line, const AdIdentifiers& ids) {
    const std::pair<const char*, const std::string*> names[] = {{"$APP", &ids.appId},
                                                                {"$BAN", &ids.bannerUnit},
                                                                {"$I1", &ids.interstitialUnit1},
                                                                {"$I2", &ids.interstitialUnit2},
                                                                {"$VID", &ids.videoGameId}};
    for (auto& [token, value] : names)
        if (auto at = line.find(token); at != std::string::npos) line.replace(at, std::string(token).size(), *value);
    return line;
}

const std::vector<std::string> kNewPair{"destroy interstitial $I1", "create interstitial $I1", "load interstitial $I1",
                                        "destroy interstitial $I2", "create interstitial $I2", "load interstitial $I2"};

std::vector<std::string> then(std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

template <class T>
T& first(Engine& e) {
    return *e.scene()->first<T>();
}

TEST(AdCallOrder, EachHolderCallsTheServicesInItsOrder) {
    const OrderCase cases[] = {
        {"menu start",
         "Menu",
         false,
         nullptr,
         {"initialise ads $APP", "create interstitial $I1", "load interstitial $I1", "create interstitial $I2",
          "load interstitial $I2", "initialise video $VID"}},
        {"menu reward by video", "Menu", true, [](Engine& e) { first<MenuAds>(e).watchAdForCoins(); },
         then({"show video"}, kNewPair)},
        {"menu reward by interstitial 1", "Menu", false, [](Engine& e) { first<MenuAds>(e).watchAdForCoins(); },
         then({"show interstitial $I1"}, kNewPair)},
        {"menu banner twice",
         "Menu",
         false,
         [](Engine& e) {
             first<MenuAds>(e).showBanner();
             first<MenuAds>(e).showBanner();
         },
         {"create banner standard top-left $BAN", "load banner $BAN", "destroy banner $BAN",
          "create banner standard top-left $BAN", "load banner $BAN"}},
        {"results start",
         "Ending",
         false,
         nullptr,
         {"create interstitial $I1", "load interstitial $I1", "create interstitial $I2", "load interstitial $I2"}},
        {"results double coins by interstitial 1", "Ending", false,
         [](Engine& e) { first<ResultsTable>(e).doubleCoins(); }, then({"show interstitial $I1"}, kNewPair)},
        {"results banner twice, then back to the menu",
         "Ending",
         false,
         [](Engine& e) {
             first<EndScreen>(e).showBanner();
             first<EndScreen>(e).showBanner();
             first<EndScreen>(e).backToMenu();
         },
         {"create banner medium-rectangle bottom-left $BAN", "load banner $BAN", "destroy banner $BAN",
          "create banner medium-rectangle bottom-left $BAN", "load banner $BAN", "destroy banner $BAN"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession session(std::make_unique<MemoryStore>());
        ASSERT_TRUE(session.services().config.ads);
        const AdIdentifiers& ids = *session.services().config.ads;
        LocalAds& ads = session.services().ads;
        ads.setVideoReady(c.videoReady);
        Engine& e = session.engine();
        ASSERT_TRUE(e.loadSceneNow(c.scene));
        if (c.act) {
            e.frame(1.0 / 60);
            ads.clearTrace();
            c.act(e);
        }
        std::vector<std::string> want;
        for (const std::string& line : c.want) want.push_back(withIds(line, ids));
        EXPECT_EQ(ads.trace(), want);
    }
}

}  // namespace
}  // namespace qr
