#include "results/results_table.h"

#include "platform/ads/ad_access.h"
#include "platform/ads/ad_slots.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/core/scene_object.h"
#include "results/results_score.h"
#include "state/coins.h"
#include "state/keys.h"
#include "state/session_flags.h"

namespace qr {

QR_DESCRIBE_AS(ResultsTable, "playerStatistics") {
    c.field("pos1", &ResultsTable::rows, 0, &ResultsTable::Row::name)
        .field("pos2", &ResultsTable::rows, 1, &ResultsTable::Row::name)
        .field("pos3", &ResultsTable::rows, 2, &ResultsTable::Row::name)
        .field("pos4", &ResultsTable::rows, 3, &ResultsTable::Row::name)
        .field("pos5", &ResultsTable::rows, 4, &ResultsTable::Row::name)
        .field("Time1", &ResultsTable::rows, 0, &ResultsTable::Row::time)
        .field("Time2", &ResultsTable::rows, 1, &ResultsTable::Row::time)
        .field("Time3", &ResultsTable::rows, 2, &ResultsTable::Row::time)
        .field("Time4", &ResultsTable::rows, 3, &ResultsTable::Row::time)
        .field("Time5", &ResultsTable::rows, 4, &ResultsTable::Row::time)
        .field("Red1", &ResultsTable::rows, 0, &ResultsTable::Row::highlight)
        .field("Red2", &ResultsTable::rows, 1, &ResultsTable::Row::highlight)
        .field("Red3", &ResultsTable::rows, 2, &ResultsTable::Row::highlight)
        .field("Red4", &ResultsTable::rows, 3, &ResultsTable::Row::highlight)
        .field("Red5", &ResultsTable::rows, 4, &ResultsTable::Row::highlight)
        .field("PlayerPosition", &ResultsTable::placeLabel)
        .field("PlayerPosition2", &ResultsTable::scorePlaceLabel)
        .field("XTime", &ResultsTable::timeMultiplierLabel)
        .field("XDrift", &ResultsTable::driftMultiplierLabel)
        .field("XNos", &ResultsTable::nitroMultiplierLabel)
        .field("TotalTime", &ResultsTable::timeProductLabel)
        .field("TotalDrift", &ResultsTable::driftProductLabel)
        .field("TotalNos", &ResultsTable::nitroProductLabel)
        .field("TotalResult", &ResultsTable::scoreLabel)
        .field("WinBonus", &ResultsTable::winBonusPanel)
        .field("WinBonusTxt", &ResultsTable::winBonusLabel)
        .field("CoinsTxt", &ResultsTable::coinsLabel)
        .field("total", &ResultsTable::score)
        .field("interstitial1", &ResultsTable::interstitial1)
        .field("interstitial2", &ResultsTable::interstitial2)
        .field("adUnitInterstitial1", &ResultsTable::adUnitInterstitial1)
        .field("adUnitInterstitial2", &ResultsTable::adUnitInterstitial2)
        .field("DoubleCoinsButton", &ResultsTable::doubleCoinsButton)
        .field("paidDoublings", &ResultsTable::paidDoublings);
    c.method("DoubleCoins", &ResultsTable::doubleCoins)
        .method("RequestInterstitial1", &ResultsTable::requestFirstInterstitial)
        .method("RequestInterstitial2", &ResultsTable::requestSecondInterstitial);
}

namespace {
// A label that was not wired up is skipped, so a partly built table still scores and pays.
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
    const int32_t place = store.getInt(saved::kPlayerPosition);
    // Without a recorded place the labels keep the text the scene gave them, while the score still
    // counts with multiplier 1.
    if (const std::string name = placeText(place); !name.empty()) {
        write(placeLabel, name);
        write(scorePlaceLabel, name);
    }
    // Drifts and nitro bursts are both plain integers, so swapping them would compile and quietly
    // exchange the two products on screen.
    const RaceScore s = computeScore(place, store.getFloat(saved::kPlayerTime), store.getInt(saved::kDrifts),
                                     store.getInt(saved::kNitroBursts));
    const std::string times = "x" + std::to_string(s.multiplier);
    write(timeMultiplierLabel, times);
    write(driftMultiplierLabel, times);
    write(nitroMultiplierLabel, times);
    write(timeProductLabel, std::to_string(s.timeProduct));
    write(driftProductLabel, std::to_string(s.driftProduct));
    write(nitroProductLabel, std::to_string(s.nitroProduct));
    // The field is set first because showScore prints it and doubleCoins later pays from it.
    score = s.total;
    showScore();
    // The payment is made before showBalance reads the coins back, so the label shows the balance
    // after it.
    addToKey(store, saved::kCoins, score);
    const SessionFlags& flags = sessionFlags(engine());
    // A win without a bonus hides the panel just as a loss does. The amount is shown for
    // information and is not paid here.
    const bool bonus = flags.lastRaceOutcome != 0 && flags.lastWinBonus > 0;
    if (winBonusPanel) winBonusPanel->setActive(bonus);
    if (bonus) write(winBonusLabel, "+" + std::to_string(flags.lastWinBonus));
    showBalance();
    requestFirstInterstitial();
    requestSecondInterstitial();
}

void ResultsTable::showScore() { write(scoreLabel, std::to_string(score)); }

void ResultsTable::showBalance() { write(coinsLabel, std::to_string(engine().store().getInt(saved::kCoins))); }

void ResultsTable::onFrame() {
    KeyStore& store = engine().store();
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t r = 0; r < kRacerKeys.size(); ++r) {
            if (store.getInt(kRacerKeys[r].positionKey) != static_cast<int>(row) + 1) continue;
            write(rows[row].name, kRacerNames[r]);
            write(rows[row].time, resultsTimeText(store.getFloat(kRacerKeys[r].timeKey)));
            if (r == 0 && rows[row].highlight) rows[row].highlight->setActive(true);
            break;
        }
    }
}

// Nothing is paid unless showRewardAd reports success. With a score of 450, success adds 450 coins
// and shows 900, the sum of both payments. Nothing here limits repeated use; paidDoublings is what
// the scene checks to hide the button.
void ResultsTable::doubleCoins() {
    const AdAccess a = adAccess(engine());
    if (showRewardAd(a.ads, a.video, interstitial1, interstitial2)) {
        addToKey(engine().store(), saved::kCoins, score);
        score = saturatingAdd(score, score);
        showScore();
        showBalance();
        ++paidDoublings;
    }
    // This also runs after a failed attempt, so a later press has new requests behind it.
    requestFirstInterstitial();
    requestSecondInterstitial();
}

void ResultsTable::requestFirstInterstitial() {
    requestInterstitial(adAccess(engine()).ads, interstitial1, adUnitInterstitial1, adRequest());
}

void ResultsTable::requestSecondInterstitial() {
    requestInterstitial(adAccess(engine()).ads, interstitial2, adUnitInterstitial2, adRequest());
}

}  // namespace qr
