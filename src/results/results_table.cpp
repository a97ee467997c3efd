#include "results/results_table.h"

#include "platform/ads/ad_access.h"
#include "platform/ads/ad_slots.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/key_store.h"
#include "results/results_score.h"
#include "state/coins.h"
#include "state/process_flags.h"
#include "state/racers.h"

namespace qr {

QR_DESCRIBE_AS(ResultsTable, "playerStatistics") {
    c.field("pos1", &ResultsTable::pos1)
        .field("pos2", &ResultsTable::pos2)
        .field("pos3", &ResultsTable::pos3)
        .field("pos4", &ResultsTable::pos4)
        .field("pos5", &ResultsTable::pos5)
        .field("Time1", &ResultsTable::Time1)
        .field("Time2", &ResultsTable::Time2)
        .field("Time3", &ResultsTable::Time3)
        .field("Time4", &ResultsTable::Time4)
        .field("Time5", &ResultsTable::Time5)
        .field("Red1", &ResultsTable::Red1)
        .field("Red2", &ResultsTable::Red2)
        .field("Red3", &ResultsTable::Red3)
        .field("Red4", &ResultsTable::Red4)
        .field("Red5", &ResultsTable::Red5)
        .field("PlayerPosition", &ResultsTable::PlayerPosition)
        .field("PlayerPosition2", &ResultsTable::PlayerPosition2)
        .field("XTime", &ResultsTable::XTime)
        .field("XDrift", &ResultsTable::XDrift)
        .field("XNos", &ResultsTable::XNos)
        .field("TotalTime", &ResultsTable::TotalTime)
        .field("TotalDrift", &ResultsTable::TotalDrift)
        .field("TotalNos", &ResultsTable::TotalNos)
        .field("TotalResult", &ResultsTable::TotalResult)
        .field("WinBonus", &ResultsTable::WinBonus)
        .field("WinBonusTxt", &ResultsTable::winBonusLabel)
        .field("CoinsTxt", &ResultsTable::coinsLabel)
        .field("total", &ResultsTable::total)
        .field("interstitial1", &ResultsTable::interstitial1)
        .field("interstitial2", &ResultsTable::interstitial2)
        .field("adUnitInterstitial1", &ResultsTable::adUnitInterstitial1)
        .field("adUnitInterstitial2", &ResultsTable::adUnitInterstitial2)
        .field("DoubleCoinsButton", &ResultsTable::DoubleCoinsButton)
        .field("paidDoublings", &ResultsTable::paidDoublings);
    c.method("DoubleCoins", &ResultsTable::DoubleCoins)
        .method("RequestInterstitial1", &ResultsTable::RequestInterstitial1)
        .method("RequestInterstitial2", &ResultsTable::RequestInterstitial2);
}

namespace {
void write(Label* l, const std::string& text) {
    if (l) l->text = text;
}
}  // namespace

void ResultsTable::onCreate() {
    if (const AdIdentifiers* ids = adAccess(engine()).ids) {
        adUnitInterstitial1 = ids->interstitialUnit1;
        adUnitInterstitial2 = ids->interstitialUnit2;
    }
    KeyStore& store = engine().store();
    const int32_t place = store.getInt("PlayerPosition");
    if (const std::string name = placeText(place); !name.empty()) {
        write(PlayerPosition, name);
        write(PlayerPosition2, name);
    }
    const RaceScore s =
        computeScore(place, store.getFloat("playertime"), store.getInt("skid"), store.getInt("nos"));
    const std::string times = "x" + std::to_string(s.multiplier);
    write(XTime, times);
    write(XDrift, times);
    write(XNos, times);
    write(TotalTime, std::to_string(s.timeProduct));
    write(TotalDrift, std::to_string(s.driftProduct));
    write(TotalNos, std::to_string(s.nitroProduct));
    total = s.total;
    showScore();
    addToKey(store, "coins", total);
    const bool bonus = ProcessFlags::winlose != 0 && ProcessFlags::winBonus > 0;
    if (WinBonus) WinBonus->setActive(bonus);
    if (bonus) write(winBonusLabel, "+" + std::to_string(ProcessFlags::winBonus));
    showBalance();
    RequestInterstitial1();
    RequestInterstitial2();
}

void ResultsTable::showScore() { write(TotalResult, std::to_string(total)); }

void ResultsTable::showBalance() { write(coinsLabel, std::to_string(engine().store().getInt("coins"))); }

void ResultsTable::onFrame() {
    const std::array<Label*, 5> names{pos1, pos2, pos3, pos4, pos5};
    const std::array<Label*, 5> times{Time1, Time2, Time3, Time4, Time5};
    const std::array<SceneObject*, 5> highlights{Red1, Red2, Red3, Red4, Red5};
    KeyStore& store = engine().store();
    for (int row = 1; row <= 5; ++row) {
        for (size_t r = 0; r < kRacerKeys.size(); ++r) {
            if (store.getInt(kRacerKeys[r].positionKey) != row) continue;
            write(names[row - 1], kRacerNames[r]);
            write(times[row - 1], resultsTimeText(store.getFloat(kRacerKeys[r].timeKey)));
            if (r == 0 && highlights[row - 1]) highlights[row - 1]->setActive(true);
            break;
        }
    }
}

void ResultsTable::DoubleCoins() {
    const AdAccess a = adAccess(engine());
    if (showRewardAd(a.ads, a.video, interstitial1, interstitial2)) {
        addToKey(engine().store(), "coins", total);
        total = saturatingAdd(total, total);
        showScore();
        showBalance();
        ++paidDoublings;
    }
    RequestInterstitial1();
    RequestInterstitial2();
}

void ResultsTable::RequestInterstitial1() {
    requestInterstitial(adAccess(engine()).ads, interstitial1, adUnitInterstitial1, CreateAdRequest());
}

void ResultsTable::RequestInterstitial2() {
    requestInterstitial(adAccess(engine()).ads, interstitial2, adUnitInterstitial2, CreateAdRequest());
}

}  // namespace qr
