/*
 * Works out what the race earned, banks it, and shows it beside the standings. Everything comes
 * from the key store and the session flags, so the race must have saved its figures before this
 * component is created. Creation does the one-time work of scoring, paying and requesting ads,
 * while the frame step only refreshes rows. The score field links the two payments: creation sets
 * and pays it, and doubleCoins pays it again and then doubles it.
 */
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
    c.field("pos1", &ResultsTable::rowName1)
        .field("pos2", &ResultsTable::rowName2)
        .field("pos3", &ResultsTable::rowName3)
        .field("pos4", &ResultsTable::rowName4)
        .field("pos5", &ResultsTable::rowName5)
        .field("Time1", &ResultsTable::rowTime1)
        .field("Time2", &ResultsTable::rowTime2)
        .field("Time3", &ResultsTable::rowTime3)
        .field("Time4", &ResultsTable::rowTime4)
        .field("Time5", &ResultsTable::rowTime5)
        .field("Red1", &ResultsTable::rowHighlight1)
        .field("Red2", &ResultsTable::rowHighlight2)
        .field("Red3", &ResultsTable::rowHighlight3)
        .field("Red4", &ResultsTable::rowHighlight4)
        .field("Red5", &ResultsTable::rowHighlight5)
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
    // The scene binds its double-coins button to the string "DoubleCoins", not to the member's
    // name, so the member can be renamed freely but the string cannot.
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

// Rows are looked up by position: for row 3 the loop seeks a racer whose saved position is 3. A
// racer with no position from 1 to 5 matches no row, and a row without a racer keeps its earlier
// text.
void ResultsTable::onFrame() {
    const std::array<Label*, 5> names{rowName1, rowName2, rowName3, rowName4, rowName5};
    const std::array<Label*, 5> times{rowTime1, rowTime2, rowTime3, rowTime4, rowTime5};
    const std::array<SceneObject*, 5> highlights{rowHighlight1, rowHighlight2, rowHighlight3, rowHighlight4,
                                                 rowHighlight5};
    KeyStore& store = engine().store();
    for (int row = 1; row <= 5; ++row) {
        for (size_t r = 0; r < kRacerKeys.size(); ++r) {
            if (store.getInt(kRacerKeys[r].positionKey) != row) continue;
            write(names[row - 1], kRacerNames[r]);
            write(times[row - 1], resultsTimeText(store.getFloat(kRacerKeys[r].timeKey)));
            if (r == 0 && highlights[row - 1]) highlights[row - 1]->setActive(true);
            // Leaving at the first match gives a shared position to the racer listed earlier in
            // kRacerKeys, so the player, at index 0, wins any tie.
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
