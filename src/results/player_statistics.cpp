/*
 * Scores the finished race, pays the score into the saved coins, and keeps the standings rows
 * filled. Creation reads the player's place, time, skid and nos values from the key store, writes
 * the products and total, and asks for two interstitials. From then on each frame rebuilds the
 * rows from the racers' saved positions and times. DoubleCoins pays total a second time when an ad
 * pays out, so total has to match what has been paid so far.
 */
#include "results/player_statistics.h"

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

QR_DESCRIBE(playerStatistics) {
    c.field("pos1", &playerStatistics::pos1)
        .field("pos2", &playerStatistics::pos2)
        .field("pos3", &playerStatistics::pos3)
        .field("pos4", &playerStatistics::pos4)
        .field("pos5", &playerStatistics::pos5)
        .field("Time1", &playerStatistics::Time1)
        .field("Time2", &playerStatistics::Time2)
        .field("Time3", &playerStatistics::Time3)
        .field("Time4", &playerStatistics::Time4)
        .field("Time5", &playerStatistics::Time5)
        .field("Red1", &playerStatistics::Red1)
        .field("Red2", &playerStatistics::Red2)
        .field("Red3", &playerStatistics::Red3)
        .field("Red4", &playerStatistics::Red4)
        .field("Red5", &playerStatistics::Red5)
        .field("PlayerPosition", &playerStatistics::PlayerPosition)
        .field("PlayerPosition2", &playerStatistics::PlayerPosition2)
        .field("XTime", &playerStatistics::XTime)
        .field("XDrift", &playerStatistics::XDrift)
        .field("XNos", &playerStatistics::XNos)
        .field("TotalTime", &playerStatistics::TotalTime)
        .field("TotalDrift", &playerStatistics::TotalDrift)
        .field("TotalNos", &playerStatistics::TotalNos)
        .field("TotalResult", &playerStatistics::TotalResult)
        .field("WinBonus", &playerStatistics::WinBonus)
        .field("WinBonusTxt", &playerStatistics::WinBonusTxt)
        .field("CoinsTxt", &playerStatistics::CoinsTxt)
        .field("total", &playerStatistics::total)
        .field("interstitial1", &playerStatistics::interstitial1)
        .field("interstitial2", &playerStatistics::interstitial2)
        .field("adUnitInterstitial1", &playerStatistics::adUnitInterstitial1)
        .field("adUnitInterstitial2", &playerStatistics::adUnitInterstitial2)
        .field("DoubleCoinsButton", &playerStatistics::DoubleCoinsButton)
        .field("paidDoublings", &playerStatistics::paidDoublings);
    c.method("DoubleCoins", &playerStatistics::DoubleCoins)
        .method("RequestInterstitial1", &playerStatistics::RequestInterstitial1)
        .method("RequestInterstitial2", &playerStatistics::RequestInterstitial2);
}

namespace {
void write(Label* l, const std::string& text) {
    if (l) l->text = text;
}
}  // namespace

void playerStatistics::onCreate() {
    // Without ad identifiers both unit strings keep the values they already had.
    if (const AdIdentifiers* ids = adAccess(engine()).ids) {
        adUnitInterstitial1 = ids->interstitialUnit1;
        adUnitInterstitial2 = ids->interstitialUnit2;
    }
    KeyStore& store = engine().store();
    const int32_t place = store.getInt("PlayerPosition");
    // For a place outside 1 to 5 the name is empty, and both labels keep their earlier text.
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
    // This pays the score, so a second run of onCreate would pay it again. It comes before
    // showBalance so that the balance on screen includes it.
    addToKey(store, "coins", total);
    // The bonus is only displayed: nothing here adds it to total or to the coins.
    const bool bonus = ProcessFlags::winlose != 0 && ProcessFlags::winBonus > 0;
    if (WinBonus) WinBonus->setActive(bonus);
    if (bonus) write(WinBonusTxt, "+" + std::to_string(ProcessFlags::winBonus));
    showBalance();
    RequestInterstitial1();
    RequestInterstitial2();
}

void playerStatistics::showScore() { write(TotalResult, std::to_string(total)); }

void playerStatistics::showBalance() { write(CoinsTxt, std::to_string(engine().store().getInt("coins"))); }

// Positions and times are read again on every frame, so values saved after the screen opens still
// reach the table.
void playerStatistics::onFrame() {
    const std::array<Label*, 5> names{pos1, pos2, pos3, pos4, pos5};
    const std::array<Label*, 5> times{Time1, Time2, Time3, Time4, Time5};
    const std::array<SceneObject*, 5> highlights{Red1, Red2, Red3, Red4, Red5};
    KeyStore& store = engine().store();
    for (int row = 1; row <= 5; ++row) {
        for (size_t r = 0; r < kRacerKeys.size(); ++r) {
            // The first match in kRacerKeys order takes the row. If entries 1 and 3 both hold
            // position 2, row 2 shows entry 1 and entry 3 appears nowhere. A row whose position
            // nobody holds is left untouched.
            if (store.getInt(kRacerKeys[r].positionKey) != row) continue;
            write(names[row - 1], kRacerNames[r]);
            write(times[row - 1], resultsTimeText(store.getFloat(kRacerKeys[r].timeKey)));
            // Entry 0 alone is highlighted: holding position 2, it turns on highlights[1], which
            // is Red2. Highlights are switched on here and never off.
            if (r == 0 && highlights[row - 1]) highlights[row - 1]->setActive(true);
            break;
        }
    }
}

// Paying total once more doubles the payout. A total of 300 adds 300 coins and becomes 600;
// another paid ad would add 600 and leave 1200. The coins must be added before total is doubled,
// or the first ad would pay 600.
void playerStatistics::DoubleCoins() {
    const AdAccess a = adAccess(engine());
    if (showRewardAd(a.ads, a.video, interstitial1, interstitial2)) {
        addToKey(engine().store(), "coins", total);
        total = saturatingAdd(total, total);
        showScore();
        showBalance();
        ++paidDoublings;
    }
    // Both slots are requested again whether or not an ad paid.
    RequestInterstitial1();
    RequestInterstitial2();
}

void playerStatistics::RequestInterstitial1() {
    requestInterstitial(adAccess(engine()).ads, interstitial1, adUnitInterstitial1, CreateAdRequest());
}

void playerStatistics::RequestInterstitial2() {
    requestInterstitial(adAccess(engine()).ads, interstitial2, adUnitInterstitial2, CreateAdRequest());
}

}  // namespace qr
