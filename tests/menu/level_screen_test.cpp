// The level list: unlocking, the bar sections, skipping for coins and the chosen level's details.
#include <algorithm>
#include <climits>

#include "menu_fixture.h"
#include "state/keys.h"

namespace qr {

// Drives the level list through a loaded menu: a test puts saved values in the store, opens the
// list by its button, then compares buttons, labels and bar sections with what the store holds
// afterwards. Set-up runs at the first opening after a menu load, so saved values must be written
// before the list is opened. The tables of cases cover the unlock, the skip offer and the skip
// itself, and later tests cover the chosen level's details, the start of a race and the locks.
struct LevelFixture : MenuFixture {
    // Opens the level list from the main panel, which sets it up.
    void openList() {
        // With earlier loads on record the menu opens on its main panel, where the levels button
        // can be pressed; a first launch would open the settings instead.
        store.setInt(saved::kMenuLoads, 2);
        loadMenu();
        ASSERT_TRUE(press(controls().levelsButton));
    }
    int openButtons() const {
        int n = 0;
        for (SceneObject* b : levels().levelButtons) n += interactable(b);
        return n;
    }
    // Gives 1 to 3 for the one section on show, 0 for none and -1 when more than one shows, so a
    // single comparison also proves that the other two are hidden.
    int shownSection() const {
        const SceneObject* parts[] = {levels().barSection1, levels().barSection2, levels().barSection3};
        int seen = 0;
        for (int k = 0; k < 3; ++k)
            if (shown(parts[k])) seen = seen ? -1 : k + 1;
        return seen;
    }
};

TEST_F(LevelFixture, FreshInstallationOpensTheFirstSectionWithOnlyLevelOne) {
    openList();
    EXPECT_EQ(shownSection(), 1);
    EXPECT_TRUE(engine.log().hasDebug("1"));
    EXPECT_EQ(openButtons(), 1);
    EXPECT_TRUE(interactable(levels().levelButtons[0]));
    EXPECT_FALSE(shown(levels().skipLevelButton));
    // Level 1 is open, so the count says so, and its details show before anything is chosen.
    EXPECT_EQ(text(levels().unlockedCountLabel), "1");
    // Opening the list on a fresh store writes neither key: the "1" in the labels is only a
    // display default.
    EXPECT_FALSE(store.has(saved::kHighestUnlockedLevel));
    EXPECT_FALSE(store.has(saved::kLevelNumber));
    EXPECT_EQ(text(levels().levelNumberLabel), "1");
    EXPECT_TRUE(shown(levels().classicTitle));
    EXPECT_TRUE(shown(levels().fiveRacersLabel));
}

// One row of saved values before the list opens, then the stored unlock, the count of pressable
// buttons and the bar section expected after it.
struct UnlockCase {
    int unlocked, chosen;
    int unlockedAfter, openButtons, section;
    const char* logLine;  // nullptr: none of "1", "2", "3"
};

// The stored unlock becomes the larger of the two saved numbers, while the section follows the
// chosen level alone: 1 to 10, 11 to 20, then 21 and up, with 0 counting as the first. Saved 5 and
// chosen 50 give an unlock of 50, all 30 buttons open and section 3.
TEST_F(LevelFixture, SetUpRaisesTheUnlockToTheChosenLevelAndPicksTheBarSection) {
    const UnlockCase cases[] = {
        {0, 0, 0, 1, 1, "1"},
        {1, 0, 1, 1, 1, "1"},
        {3, 7, 7, 7, 1, "1"},
        {9, 0, 9, 9, 1, "1"},
        // The list opens on the section that holds the chosen level, whatever is unlocked: after
        // a win of 9 or 19, a replay of an earlier level, with every section open.
        {10, 10, 10, 10, 1, "1"},
        {20, 20, 20, 20, 2, "2"},
        {10, 0, 10, 10, 1, "1"},
        {19, 3, 19, 19, 1, "1"},
        {12, 20, 20, 20, 2, "2"},
        {29, 0, 29, 29, 1, "1"},
        {25, 4, 25, 25, 1, "1"},
        {30, 0, 30, 30, 1, "1"},
        {45, 2, 45, 30, 1, "1"},
        {5, 50, 50, 30, 3, "3"},
        {30, 10, 30, 30, 1, "1"},
        {30, 11, 30, 30, 2, "2"},
        {30, 21, 30, 30, 3, "3"},
        {30, 30, 30, 30, 3, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "LockNumber " << c.unlocked << " LevelNumber " << c.chosen);
        store.removeAll();
        store.setInt(saved::kHighestUnlockedLevel, c.unlocked);
        store.setInt(saved::kLevelNumber, c.chosen);
        // The log is searched as a whole, so a section number logged for an earlier row would
        // otherwise count for this one.
        engine.log().clear();
        openList();
        EXPECT_EQ(store.getInt(saved::kHighestUnlockedLevel), c.unlockedAfter);
        EXPECT_EQ(openButtons(), c.openButtons);
        EXPECT_EQ(shownSection(), c.section);
        for (const char* line : {"1", "2", "3"})
            EXPECT_EQ(engine.log().hasDebug(line), c.logLine && std::string(line) == c.logLine) << line;
        // The label never falls below 1, though the stored 0 stays 0, and it is not capped at the
        // 30 buttons: an unlock of 45 reads "45".
        EXPECT_EQ(text(levels().unlockedCountLabel), std::to_string(std::max(c.unlockedAfter, 1)));
    }
}

struct SkipOfferCase {
    int chosen, unlocked, coins;
    bool offered;
};

// An offer needs a chosen level, an unlock below 30 and at least 2500 coins. The cap looks at the
// unlock and not at the chosen level: level 5 is offered with 29 unlocked but not with 30.
TEST_F(LevelFixture, SkipIsOfferedForAChosenLevelBelowTheCapWithTheCoins) {
    const SkipOfferCase cases[] = {
        {0, 0, 100000, false}, {1, 1, 2500, true},   {1, 1, 2499, false},   {29, 29, 2500, true},
        {5, 29, 9999, true},   {5, 30, 9999, false}, {30, 30, 9999, false}, {31, 31, 9999, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "LevelNumber " << c.chosen << " LockNumber " << c.unlocked << " coins "
                                        << c.coins);
        store.removeAll();
        store.setInt(saved::kLevelNumber, c.chosen);
        store.setInt(saved::kHighestUnlockedLevel, c.unlocked);
        store.setInt(saved::kCoins, c.coins);
        openList();
        EXPECT_EQ(shown(levels().skipLevelButton), c.offered);
    }
}

struct SkipCase {
    int unlocked, coins;
    int unlockedAfter, coinsAfter;
    bool offeredAfter;
};

// A skip costs 2500 coins and raises the unlock by one, up to 30. The row with unlock 0 ends at 2,
// because set-up first raises it to the chosen level 1. Afterwards the offer is worked out again:
// 2600 coins leave 100, too few for another, and reaching 30 ends it whatever is left.
TEST_F(LevelFixture, SkipSpendsCoinsOnlyWhenItUnlocksALevel) {
    const SkipCase cases[] = {
        {0, 2500, 2, 0, false},        {1, 5000, 2, 2500, true},      {1, 2500, 2, 0, false},
        {28, 2600, 29, 100, false},    {29, 10000, 30, 7500, false},  {5, 2499, 5, 2499, false},
        {30, 10000, 30, 10000, false}, {40, 10000, 40, 10000, false}, {3, INT_MAX, 4, INT_MAX - 2500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "LockNumber " << c.unlocked << " coins " << c.coins);
        store.removeAll();
        store.setInt(saved::kLevelNumber, 1);
        store.setInt(saved::kHighestUnlockedLevel, c.unlocked);
        store.setInt(saved::kCoins, c.coins);
        openList();
        // A marker text: it survives only if the skip does not rewrite the label, which is how a
        // refused skip is told from one that was paid.
        levels().coinsLabel->text = "scene";
        // Called directly because several rows hide the button, and the method must refuse by
        // itself.
        levels().skipLevel();
        EXPECT_EQ(store.getInt(saved::kHighestUnlockedLevel), c.unlockedAfter);
        EXPECT_EQ(store.getInt(saved::kCoins), c.coinsAfter);
        // Skipping opens the next level but does not choose it.
        EXPECT_EQ(store.getInt(saved::kLevelNumber), 1);
        const bool paid = c.coinsAfter != c.coins;
        EXPECT_EQ(text(levels().coinsLabel), paid ? std::to_string(c.coinsAfter) : "scene");
        EXPECT_EQ(shown(levels().skipLevelButton), c.offeredAfter);
        EXPECT_EQ(openButtons(), std::min(std::max(c.unlockedAfter, 1), 30));
        EXPECT_EQ(text(levels().unlockedCountLabel), std::to_string(c.unlockedAfter));
    }
}

// Choosing level 2 makes set-up unlock 2, so index 2, which is level 3, is shut until the skip is
// paid.
TEST_F(LevelFixture, SkipButtonPressUnlocksTheNextButton) {
    store.setInt(saved::kLevelNumber, 2);
    store.setInt(saved::kCoins, 5000);
    openList();
    EXPECT_FALSE(interactable(levels().levelButtons[2]));
    ASSERT_TRUE(press(levels().skipLevelButton));
    EXPECT_TRUE(interactable(levels().levelButtons[2]));
    EXPECT_TRUE(press(levels().levelButtons[2]));
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 3);
}

// Race kind of levels 1 to 50 as the level list shows them: C Classic, T Time Trial,
// O One vs One, E Elimination.
constexpr const char* kKinds =
    "CCOCOCEOTC"
    "ECOECCTCCT"
    "EOCEOCTCCO"
    "COCEOTCECO"
    "ECCTCCTEOC";

TEST_F(LevelFixture, ChosenLevelShowsItsKindNumberAndRacers) {
    openList();
    LevelScreen& ls = levels();
    const std::pair<char, std::pair<SceneObject*, SceneObject*>> labels[] = {
        {'C', {ls.classicTitle, ls.classicSubtitle}},
        {'T', {ls.timeTrialTitle, ls.timeTrialSubtitle}},
        {'O', {ls.oneVsOneTitle, ls.oneVsOneSubtitle}},
        {'E', {ls.eliminationTitle, ls.eliminationSubtitle}},
    };
    // The details cover 50 levels although the list has only 30 buttons, so the levels are chosen
    // by a direct call.
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE(level);
        // Levels count from 1 and the string from 0: level 3 reads index 2, an 'O', so it shows
        // two racers and hides bars 2 and 3.
        const char kind = kKinds[level - 1];
        ls.chooseLevel(level);
        EXPECT_EQ(store.getInt(saved::kLevelNumber), level);
        for (const auto& [k, pair] : labels) {
            EXPECT_EQ(shown(pair.first), k == kind) << k;
            EXPECT_EQ(shown(pair.second), k == kind) << k;
        }
        EXPECT_EQ(text(ls.levelNumberLabel), std::to_string(level));
        const bool two = kind == 'O';
        EXPECT_EQ(shown(ls.twoRacersLabel), two);
        EXPECT_EQ(shown(ls.fiveRacersLabel), !two);
        EXPECT_EQ(shown(ls.racerBar2), !two);
        EXPECT_EQ(shown(ls.racerBar3), !two);
    }
}

TEST_F(LevelFixture, LevelOutsideTheCatalogueOnlyResetsTheDisplay) {
    openList();
    LevelScreen& ls = levels();
    // Level 3 is a One vs One, which hides racer bars 2 and 3, so seeing them again below proves
    // that an unknown level resets them. The number label is the one thing left as it was.
    ls.chooseLevel(3);
    for (int level : {0, 51, -4, INT_MAX}) {
        SCOPED_TRACE(level);
        ls.chooseLevel(level);
        // The number is stored even when no such level exists.
        EXPECT_EQ(store.getInt(saved::kLevelNumber), level);
        for (SceneObject* o :
             {ls.classicTitle, ls.timeTrialTitle, ls.oneVsOneTitle, ls.eliminationTitle, ls.classicSubtitle,
              ls.timeTrialSubtitle, ls.oneVsOneSubtitle, ls.eliminationSubtitle, ls.twoRacersLabel, ls.fiveRacersLabel})
            EXPECT_FALSE(shown(o)) << o->name();
        EXPECT_TRUE(shown(ls.racerBar2));
        EXPECT_TRUE(shown(ls.racerBar3));
        EXPECT_EQ(text(ls.levelNumberLabel), "3");
    }
}

TEST_F(LevelFixture, ChoosingDoesNotCheckTheUnlockOnlyTheButtonDoes) {
    openList();
    // The shut button refuses the press, so nothing is stored; the direct call then stores 5 and
    // leaves the unlock alone.
    EXPECT_FALSE(press(levels().levelButtons[4]));
    EXPECT_FALSE(store.has(saved::kLevelNumber));
    levels().chooseLevel(5);
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 5);
    EXPECT_FALSE(store.has(saved::kHighestUnlockedLevel));
}

TEST_F(LevelFixture, PlayLoadsTheRaceAtTheEndOfTheFrame) {
    openList();
    ASSERT_TRUE(press(levels().levelButtons[0]));
    ASSERT_TRUE(press(controls().playButton));
    // A press only requests the race. No frame has run since, so the menu is still the current
    // scene.
    EXPECT_EQ(engine.pendingScene(), "Race");
    EXPECT_EQ(engine.sceneName(), "Menu");
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 1);
}

TEST_F(LevelFixture, PlayWithNoLevelChosenRacesLevelOneAsTheDetailsShow) {
    for (int chosen : {0, 51, -3}) {
        SCOPED_TRACE(chosen);
        // None of these numbers names a level, so the details fall back to level 1, and pressing
        // play must store that 1 for the race to agree with what was shown.
        store.setInt(saved::kLevelNumber, chosen);
        openList();
        EXPECT_EQ(text(levels().levelNumberLabel), "1");
        ASSERT_TRUE(press(controls().playButton));
        EXPECT_EQ(engine.pendingScene(), "Race");
        EXPECT_EQ(store.getInt(saved::kLevelNumber), 1);
    }
}

TEST_F(LevelFixture, SetUpRunsAtTheFirstOpeningOfEachMenuLoadOnly) {
    openList();
    EXPECT_EQ(openButtons(), 1);
    ASSERT_TRUE(press(controls().levelsBackButton));
    // Changed behind the list's back: reopening within the same load keeps the old state, and only
    // a new menu load reads the 4.
    store.setInt(saved::kHighestUnlockedLevel, 4);
    ASSERT_TRUE(press(controls().levelsButton));
    EXPECT_EQ(openButtons(), 1);
    EXPECT_EQ(text(levels().unlockedCountLabel), "1");
    loadMenu();
    ASSERT_TRUE(press(controls().levelsButton));
    EXPECT_EQ(openButtons(), 4);
}

TEST_F(LevelFixture, BarTabsPageThroughTheSections) {
    store.setInt(saved::kHighestUnlockedLevel, 30);
    openList();
    EXPECT_EQ(shownSection(), 1);  // no level chosen yet: the first section
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(press(controls().barTabs[static_cast<size_t>(k)]));
        EXPECT_EQ(shownSection(), k + 1);
    }
    // The last tab leaves the third section on show, and that is where the button of level 30 can
    // be pressed.
    EXPECT_TRUE(press(levels().levelButtons[29]));
    EXPECT_EQ(store.getInt(saved::kLevelNumber), 30);
}

// A shut level shows a lock and the win that opens it; the lock goes with the unlock.
TEST_F(LevelFixture, ShutLevelsShowALockAndTheWinThatOpensThem) {
    const int unlockedCases[] = {0, 3, 29, 30};
    for (int unlocked : unlockedCases) {
        SCOPED_TRACE(testing::Message() << "LockNumber " << unlocked);
        store.removeAll();
        store.setInt(saved::kHighestUnlockedLevel, unlocked);
        openList();
        // Locks and buttons are paired by index, so the sizes must match before the loop uses one
        // index for both.
        ASSERT_EQ(levels().levelLocks.size(), levels().levelButtons.size());
        for (size_t k = 0; k < levels().levelButtons.size(); ++k) {
            SceneObject* lock = levels().levelLocks[k];
            // Index k is level k + 1. With 3 unlocked, indexes 0 to 2 have no lock and index 3 has
            // the first; with 0 unlocked, level 1 is still open. The lock's own switch is read,
            // since a lock in a hidden section is not drawn.
            EXPECT_EQ(lock->activeSelf(), static_cast<int>(k) >= std::max(unlocked, 1)) << "level " << k + 1;
            EXPECT_EQ(lock->activeSelf(), !interactable(levels().levelButtons[k])) << "level " << k + 1;
        }
    }
    // The text is fixed per lock and names the level before it: index 4 is level 5, opened by
    // winning 4.
    EXPECT_EQ(text(levels().levelLocks[4]->children().front()->find<Label>()), "Win level 4");

    store.removeAll();
    store.setInt(saved::kHighestUnlockedLevel, 3);
    store.setInt(saved::kLevelNumber, 3);
    store.setInt(saved::kCoins, 2500);
    openList();
    ASSERT_TRUE(levels().levelLocks[3]->activeSelf());
    ASSERT_TRUE(press(levels().skipLevelButton));
    EXPECT_FALSE(levels().levelLocks[3]->activeSelf());
    // Only one lock goes with a skip: level 4 opens and level 5 stays shut.
    EXPECT_TRUE(levels().levelLocks[4]->activeSelf());
}

}  // namespace qr
