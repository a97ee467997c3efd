#pragma once
// The level list: unlocked level buttons, the chosen level's race kind and racer count, skipping
// ahead for coins, and the start of the race.
#include <vector>

#include "platform/core/component.h"
#include "state/level_catalogue.h"

namespace qr {

class Label;

class LevelScreen : public Component {
    QR_COMPONENT(LevelScreen)
public:
    std::vector<SceneObject*> levelButtons;  // entry k is the button of level k+1
    SceneObject* skipLevelButton = nullptr;
    Label* coinsLabel = nullptr;
    SceneObject* barSection1 = nullptr;
    SceneObject* barSection2 = nullptr;
    SceneObject* barSection3 = nullptr;
    SceneObject* classicTitle = nullptr;
    SceneObject* timeTrialTitle = nullptr;
    SceneObject* oneVsOneTitle = nullptr;
    SceneObject* eliminationTitle = nullptr;
    SceneObject* classicSubtitle = nullptr;
    SceneObject* timeTrialSubtitle = nullptr;
    SceneObject* oneVsOneSubtitle = nullptr;
    SceneObject* eliminationSubtitle = nullptr;
    Label* levelNumberLabel = nullptr;
    SceneObject* fiveRacersLabel = nullptr;
    SceneObject* twoRacersLabel = nullptr;
    SceneObject* racerBar2 = nullptr;
    SceneObject* racerBar3 = nullptr;
    Label* unlockedCountLabel = nullptr;
    // Entry k: the lock on the button of level k+1 with what opens it, shown while the button is shut.
    std::vector<SceneObject*> levelLocks;
    // Entry k: the mark under the button of level k+1, shown while that level is the chosen one.
    std::vector<SceneObject*> chosenMarks;

    static constexpr int kSkipPrice = 2500;
    // Skips never unlock past the last level that wins move on to.
    static constexpr int kUnlockCap = kLastProgressLevel;

    static constexpr int kBarSections = 3;
    static constexpr int kLevelsPerSection = kUnlockCap / kBarSections;

    void showLevelBar();
    // Shows bar section k (0 to kBarSections - 1) alone; any other k hides them all.
    void showSection(int k);
    void skipLevel();
    void chooseLevel(int i);
    void showChosenLevel();
    void startRace();

protected:
    void onCreate() override { refresh(); }
    // Each opening shows the chosen level's details and its section; with none chosen yet, those
    // of level 1, the one level that is always open.
    void onEnable() override;
    void onFrame() override;

private:
    // Unlocks up to the chosen level and brings the bar, buttons, skip offer and count up to date.
    void refresh();
    // The race kind, number and racer count of a level; only the reset for one out of 1 to 50.
    void showDetails(int level);
    void showSectionOf(int level);
    void showSkipOffer();
    int offeredAtCoins_ = 0;  // the balance the skip offer was worked out for
};

}  // namespace qr
