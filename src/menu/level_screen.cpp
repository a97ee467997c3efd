/*
 * Builds the level list from three saved numbers (chosen level, highest unlocked level, coins) and
 * saves changes when a level is chosen, skipped to or started. Creation runs refresh(), which
 * opens buttons and sets padlocks; enabling works out the details, bar section and skip offer
 * again, and onFrame() watches the coin balance. A chosen level of 0 means none, which opening the
 * screen and starting a race treat as level 1. Code that raises the highest unlocked level must
 * call refresh() afterwards, because nothing else here opens the buttons.
 */
#include "menu/level_screen.h"

#include <algorithm>
#include <string>

#include "menu/screen_switches.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "state/coins.h"
#include "state/keys.h"
#include "state/level_catalogue.h"

namespace qr {

// The quoted names are separate from the C++ ones, so renaming a member must leave its string as
// it is.
QR_DESCRIBE(LevelScreen) {
    c.field("levels", &LevelScreen::levelButtons)
        .field("SkipLevelBtn", &LevelScreen::skipLevelButton)
        .field("CoinsTxt", &LevelScreen::coinsLabel)
        .field("LevelPart1", &LevelScreen::barSection1)
        .field("LevelPart2", &LevelScreen::barSection2)
        .field("LevelPart3", &LevelScreen::barSection3)
        .field("Classictxt", &LevelScreen::classicTitle)
        .field("TimeTrialtxt", &LevelScreen::timeTrialTitle)
        .field("OnevsOnetxt", &LevelScreen::oneVsOneTitle)
        .field("Eliminationtxt", &LevelScreen::eliminationTitle)
        .field("ClassictxtD", &LevelScreen::classicSubtitle)
        .field("TimeTrialtxtD", &LevelScreen::timeTrialSubtitle)
        .field("OnevsOnetxtD", &LevelScreen::oneVsOneSubtitle)
        .field("EliminationtxtD", &LevelScreen::eliminationSubtitle)
        .field("LevelNumbertxt", &LevelScreen::levelNumberLabel)
        .field("FivePlayer", &LevelScreen::fiveRacersLabel)
        .field("TwoPlayer", &LevelScreen::twoRacersLabel)
        .field("secondbr", &LevelScreen::racerBar2)
        .field("thirdbr", &LevelScreen::racerBar3)
        .field("levelidentity", &LevelScreen::unlockedCountLabel)
        .field("LevelLocks", &LevelScreen::levelLocks)
        .field("ChosenMarks", &LevelScreen::chosenMarks);
    c.method("LevelBarFunc", &LevelScreen::showLevelBar)
        .method("SkipLevel", &LevelScreen::skipLevel)
        .method("levelNumber", &LevelScreen::chooseLevel)
        .method("LevelStarter", &LevelScreen::showChosenLevel)
        .method("loadScene", &LevelScreen::startRace);
}

void LevelScreen::refresh() {
    KeyStore& store = engine().store();
    const int chosen = store.getInt(saved::kLevelNumber);
    // A chosen level counts as unlocked: level 7 chosen with 5 unlocked raises the saved 5 to 7.
    // The value is read again below so that the buttons follow the raised number.
    if (store.getInt(saved::kHighestUnlockedLevel) < chosen) store.setInt(saved::kHighestUnlockedLevel, chosen);
    const int unlocked = store.getInt(saved::kHighestUnlockedLevel);

    showLevelBar();
    // More unlocked levels than buttons unlock every button and no more.
    const size_t reachable = std::min(static_cast<size_t>(std::max(unlocked, 0)), levelButtons.size());
    // Buttons are only switched on here; one past the unlocked count keeps the state it already
    // had.
    for (size_t k = 0; k < reachable; ++k)
        if (auto* b = levelButtons[k] ? levelButtons[k]->find<Button>() : nullptr) b->interactable = true;
    // Has to follow the loop above, because a padlock goes by its button's interactable flag and
    // not by the unlocked number. An entry without a button shows no padlock.
    for (size_t k = 0; k < levelLocks.size() && k < levelButtons.size(); ++k) {
        const Button* b = levelButtons[k] ? levelButtons[k]->find<Button>() : nullptr;
        setShown(levelLocks[k], b && !b->interactable);
    }

    showSkipOffer();
    // Level 1 is open before anything is unlocked, and no more can be open than there are buttons.
    setText(unlockedCountLabel, std::to_string(std::max(unlocked, 1)));
}

// Once every level a skip can reach is open there is nothing left to sell.
void LevelScreen::showSkipOffer() {
    const KeyStore& store = engine().store();
    const int chosen = store.getInt(saved::kLevelNumber);
    // Recorded before the branches, so that onFrame() stops asking about this balance even when
    // the button ends up hidden.
    offeredAtCoins_ = store.getInt(saved::kCoins);
    if (chosen == 0 || store.getInt(saved::kHighestUnlockedLevel) >= kUnlockCap) setShown(skipLevelButton, false);
    else if (chosen < kUnlockCap)
        setShown(skipLevelButton, offeredAtCoins_ >= kSkipPrice);
}

void LevelScreen::onEnable() {
    const int chosen = engine().store().getInt(saved::kLevelNumber);
    // An unlisted number would leave the details blank, so level 1 stands in for display; the
    // saved choice is not changed.
    showDetails(levelRow(chosen) ? chosen : 1);
    showLevelBar();
    showSkipOffer();
}

// Coins come in while the list is closed or open (a reward ad): the offer follows the balance.
void LevelScreen::onFrame() {
    if (engine().store().getInt(saved::kCoins) != offeredAtCoins_) showSkipOffer();
}

// The section that holds the chosen level (level 1 with none chosen).
void LevelScreen::showLevelBar() { showSectionOf(engine().store().getInt(saved::kLevelNumber)); }

// Levels past the buttons show the last section.
void LevelScreen::showSectionOf(int level) {
    // Taking 1 off before dividing keeps a section's last level inside it: with ten levels to a
    // section, level 10 gives 9 / 10 = 0 and level 11 gives 10 / 10 = 1. The clamp puts level 0 in
    // the first section.
    const int k = (std::clamp(level, 1, kUnlockCap) - 1) / kLevelsPerSection;
    showSection(k);
    engine().log().debug(std::to_string(k + 1));
}

void LevelScreen::showSection(int k) {
    SceneObject* sections[kBarSections] = {barSection1, barSection2, barSection3};
    for (int j = 0; j < kBarSections; ++j) setShown(sections[j], j == k);
}

void LevelScreen::skipLevel() {
    KeyStore& store = engine().store();
    const int unlocked = store.getInt(saved::kHighestUnlockedLevel);
    // Price and cap are checked here as well as in the offer, so a call that does not come from
    // the shown button can neither overdraw the coins nor pay for a level past the cap. A balance
    // of 2600 leaves 100.
    if (store.getInt(saved::kCoins) < kSkipPrice || unlocked >= kUnlockCap) return;
    addToKey(store, saved::kCoins, -kSkipPrice);
    setText(coinsLabel, std::to_string(store.getInt(saved::kCoins)));
    // Level 1 is always open, so the first skip opens level 2.
    store.setInt(saved::kHighestUnlockedLevel, unlocked == 0 ? 2 : unlocked + 1);
    // Runs after the new count is saved, to open the button and remove its padlock. It also turns
    // the bar to the chosen level's section, so the section of the opened level has to be shown
    // after it.
    refresh();
    // The level it opened, with its padlock gone.
    showSectionOf(store.getInt(saved::kHighestUnlockedLevel));
}

void LevelScreen::chooseLevel(int i) {
    // Saved before the details are drawn, since showChosenLevel() reads the number back from the
    // store.
    engine().store().setInt(saved::kLevelNumber, i);
    showChosenLevel();
}

void LevelScreen::showChosenLevel() { showDetails(engine().store().getInt(saved::kLevelNumber)); }

void LevelScreen::showDetails(int level) {
    // Entry k stands for level k + 1: level 3 shows entry 2, and level 0 shows none.
    for (size_t k = 0; k < chosenMarks.size(); ++k) setShown(chosenMarks[k], static_cast<int>(k) + 1 == level);
    // Clears what the previous level left on screen, as the code below only touches what the new
    // kind needs.
    setShown(twoRacersLabel, false);
    setShown(fiveRacersLabel, false);
    setShown(racerBar2, true);
    setShown(racerBar3, true);
    for (SceneObject* label : {classicTitle, timeTrialTitle, oneVsOneTitle, eliminationTitle, classicSubtitle,
                               timeTrialSubtitle, oneVsOneSubtitle, eliminationSubtitle})
        setShown(label, false);

    const LevelRow* row = levelRow(level);
    if (!row) return;
    struct KindLabels {
        SceneObject* plain;
        SceneObject* second;
    };
    KindLabels labels{};
    switch (row->kind) {
    case RaceKind::Classic: labels = {classicTitle, classicSubtitle}; break;
    case RaceKind::TimeTrial: labels = {timeTrialTitle, timeTrialSubtitle}; break;
    case RaceKind::OneVsOne: labels = {oneVsOneTitle, oneVsOneSubtitle}; break;
    case RaceKind::Elimination: labels = {eliminationTitle, eliminationSubtitle}; break;
    }
    setShown(labels.plain, true);
    setShown(labels.second, true);
    setText(levelNumberLabel, std::to_string(level));
    // A race of two hides the second and third racer bars that were shown above; every other count
    // gets the five-racer label and keeps them.
    if (racerCount(row->kind) == 2) {
        setShown(twoRacersLabel, true);
        setShown(racerBar2, false);
        setShown(racerBar3, false);
    } else {
        setShown(fiveRacersLabel, true);
    }
}

void LevelScreen::startRace() {
    // With no level chosen the race would have no track: it is level 1, as the details show.
    if (!levelRow(engine().store().getInt(saved::kLevelNumber))) engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadScene("Race");
}

}  // namespace qr
