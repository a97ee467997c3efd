#pragma once
// The results table: the player's place, the score from place, time, drifts and nitro paid into
// the coins once per visit, the five standings rows, and the double-coins reward.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ads/ad_services.h"
#include "platform/core/component.h"
#include "platform/ui/widgets.h"

namespace qr {

class ResultsTable : public Component {
    QR_COMPONENT(ResultsTable)
public:
    // The standings rows, first place first: the racer's name and time, and the highlight that
    // marks the player's row.
    struct Row {
        Label* name = nullptr;
        Label* time = nullptr;
        SceneObject* highlight = nullptr;
    };
    std::array<Row, 5> rows;
    Label* placeLabel = nullptr;       // the player's place over the table
    Label* scorePlaceLabel = nullptr;  // the same over the score column
    Label *timeMultiplierLabel = nullptr, *driftMultiplierLabel = nullptr, *nitroMultiplierLabel = nullptr;
    Label *timeProductLabel = nullptr, *driftProductLabel = nullptr, *nitroProductLabel = nullptr;
    Label* scoreLabel = nullptr;
    // The coins a won race paid besides the score, and the balance with the score paid.
    SceneObject* winBonusPanel = nullptr;
    Label* winBonusLabel = nullptr;
    Label* coinsLabel = nullptr;

    int32_t score = 0;  // the coins this race paid, doubled by a paid doubling
    Interstitial interstitial1 = Interstitial::none;
    Interstitial interstitial2 = Interstitial::none;
    std::string adUnitInterstitial1;
    std::string adUnitInterstitial2;

    // The double-coins control, for the renderer and for scripts.
    Button* doubleCoinsButton = nullptr;
    // Uses of doubleCoins that paid since the scene started; the scene hides the button after one.
    int paidDoublings = 0;

    void doubleCoins();
    void requestFirstInterstitial();
    void requestSecondInterstitial();
    AdRequest adRequest() const { return {}; }

    // The racers in the order that decides ties (that of kRacerKeys), with the name each row shows.
    static constexpr std::array<const char*, 5> kRacerNames{"You", "PLAYER 01", "PLAYER 02", "PLAYER 03", "PLAYER 04"};

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void showScore();
    void showBalance();
};

}  // namespace qr
