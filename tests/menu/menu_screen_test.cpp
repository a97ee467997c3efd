// The main menu at load (first launch, later loads, the panel after the results screen) and its
// settings controls.
#include <climits>

#include "menu_fixture.h"
#include "platform/audio/audio_source.h"
#include "state/keys.h"

namespace qr {

// Loads the menu over chosen saved values and checks which panels, marks and button faces it
// shows, then works its controls and checks the store and the engine. The number of earlier loads
// steers the start: none opens the settings with the language screen over them, any later load
// opens the main panel, or the level list if the session flag asks for it. Tests therefore set
// that number and the flag before loading, and those that need a settings control drawn open the
// settings first.
TEST_F(MenuFixture, FreshInstallationOpensSettingsWithLanguageAndHints) {
    flags().openLevelList = true;  // not consulted on the very first load
    loadMenu();
    MenuScreen& m = menu();
    EXPECT_FALSE(shown(m.menuPanel));
    EXPECT_TRUE(shown(m.settingsPanel));
    EXPECT_TRUE(shown(m.languagePanel));
    EXPECT_FALSE(shown(m.levelPanel));
    // All eight are switched on; each is drawn with the control it points at (the level-bar
    // hands with the level list's tabs).
    for (SceneObject* h : {m.languageHintHand, m.hintHand1, m.hintHand3, m.hintHand4, m.hintHand5, m.levelHintHand1,
                           m.levelHintHand2, m.levelHintHand3})
        EXPECT_TRUE(h->activeSelf()) << h->name();
    for (SceneObject* h : {m.languageHintHand, m.hintHand1, m.hintHand3, m.hintHand4, m.hintHand5})
        EXPECT_TRUE(shown(h)) << h->name();
    EXPECT_FALSE(m.hintHand2->activeSelf());
    EXPECT_TRUE(flags().openLevelList);
    EXPECT_EQ(engine.qualityLevel(), 2);
    EXPECT_EQ(store.getInt(saved::kQuality), 2);
    EXPECT_EQ(store.getInt(saved::kMenuLoads), 1);
    EXPECT_TRUE(store.has(saved::kControlLayout));
    EXPECT_EQ(store.getInt(saved::kControlLayout), 0);
    EXPECT_TRUE(shown(m.controlLayoutMarks[0]));
    EXPECT_FALSE(shown(m.controlLayoutMarks[1]));
    EXPECT_EQ(text(m.playerNameShown), "");
    EXPECT_EQ(text(m.coinsLabel), "0");
    EXPECT_TRUE(shown(m.musicOffButton));
    EXPECT_FALSE(shown(m.musicOnButton));
    EXPECT_FALSE(shown(&m.backgroundMusic->object()));
    EXPECT_TRUE(shown(m.soundOnButton));
    EXPECT_FALSE(shown(m.soundOffButton));
    EXPECT_FALSE(engine.audioPaused());
    EXPECT_TRUE(m.isScheduled<&MenuScreen::endFirstLaunchHold>());
    EXPECT_FALSE(store.has(saved::kPlayerQuad));
}

TEST_F(MenuFixture, SecondLoadAppliesSavedQualityAndHidesHintsThirdAppliesTheQualityAgain) {
    loadMenu();
    store.setInt(saved::kQuality, 4);
    // Time left almost stopped by whatever ran before must not slow the menu, so loading sets the
    // scale back to 1.
    engine.time().timeScale = 0.001f;
    loadMenu();
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(engine.qualityLevel(), 4);
    EXPECT_EQ(store.getInt(saved::kMenuLoads), 2);
    MenuScreen& m = menu();
    for (SceneObject* h : {m.languageHintHand, m.hintHand1, m.hintHand2, m.hintHand3, m.hintHand4, m.hintHand5,
                           m.levelHintHand1, m.levelHintHand2, m.levelHintHand3})
        EXPECT_FALSE(shown(h)) << h->name();
    EXPECT_TRUE(shown(m.menuPanel));
    EXPECT_FALSE(shown(m.settingsPanel));

    engine.setQualityLevel(1);  // as after a restart of the app
    loadMenu();
    EXPECT_EQ(engine.qualityLevel(), 4);
    // The count of loads stops at 2, since past the first launch nothing here tells later loads
    // apart.
    EXPECT_EQ(store.getInt(saved::kMenuLoads), 2);
}

// One row for the panel test: the saved count of loads and the request flag before loading, then
// the panels shown and the flag left afterwards.
struct PanelCase {
    int loads;
    bool openLevelList;
    bool menuPanel, levelPanel, flagAfter;
};

// The engine gets the nearest valid level, 4 for a saved 99, and the log says so, but the stored
// value is left as it was found.
TEST_F(MenuFixture, SavedQualityOutsideTheLevelsIsClampedWithAnError) {
    store.setInt(saved::kMenuLoads, 1);
    store.setInt(saved::kQuality, 99);
    loadMenu();
    EXPECT_EQ(engine.qualityLevel(), 4);
    EXPECT_TRUE(engine.log().hasError("Saved graphics quality 99 is not a level 0 to 4; using level 4."));
    EXPECT_EQ(store.getInt(saved::kQuality), 99);
}

// On the very first load the request is ignored and stays set. On later loads it opens the level
// list in place of the main panel and is cleared, so that it works once.
TEST_F(MenuFixture, PanelAtLoadFollowsTheResultsRequest) {
    const PanelCase cases[] = {
        {0, true, false, false, true},  {1, true, false, true, false}, {2, true, false, true, false},
        {2, false, true, false, false}, {7, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "onlyone " << c.loads << " level list " << c.openLevelList);
        store.setInt(saved::kMenuLoads, c.loads);
        flags().openLevelList = c.openLevelList;
        loadMenu();
        EXPECT_EQ(shown(menu().menuPanel), c.menuPanel);
        EXPECT_EQ(shown(menu().levelPanel), c.levelPanel);
        EXPECT_EQ(flags().openLevelList, c.flagAfter);
    }
}

// The list opened by the flag must get the same set-up as one opened by its button: the chosen 12
// raises the missing unlock to 12, shows the section of levels 11 to 20 and opens index 11, which
// is level 12.
TEST_F(MenuFixture, LevelListOpenedAtLoadIsSetUp) {
    store.setInt(saved::kMenuLoads, 2);
    store.setInt(saved::kLevelNumber, 12);
    flags().openLevelList = true;
    loadMenu();
    EXPECT_EQ(store.getInt(saved::kHighestUnlockedLevel), 12);
    EXPECT_TRUE(shown(levels().barSection2));
    EXPECT_TRUE(interactable(levels().levelButtons[11]));
}

struct ToggleCase {
    SavedKey key;
    int saved;
    bool onAtLoad;  // music playing / sound muted
    int storedAfterPress;
};

// Any stored value but 0 counts as set, and a press writes back a plain 0 or 1: a saved 2 behaves
// as 1 and becomes 0.
TEST_F(MenuFixture, MusicAndSoundTogglesReadAnyNonZeroAsSet) {
    const ToggleCase cases[] = {
        {saved::kMusicOn, 0, false, 1},    {saved::kMusicOn, 1, true, 0},    {saved::kMusicOn, 2, true, 0},
        {saved::kSoundMuted, 0, false, 1}, {saved::kSoundMuted, 1, true, 0}, {saved::kSoundMuted, 2, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key.name() << " " << c.saved);
        store.setInt(saved::kMenuLoads, 2);
        store.setInt(c.key, c.saved);
        loadMenu();
        ASSERT_TRUE(press(controls().settingsButton));
        MenuScreen& m = menu();
        const bool music = c.key == saved::kMusicOn;
        // The two keys have opposite senses: a set music key means music plays, while a set sound
        // key means silence. The "on" face is thus the one shown when the key is set, which for
        // sound is the sound-off button.
        SceneObject* onFace = music ? m.musicOnButton : m.soundOffButton;
        SceneObject* offFace = music ? m.musicOffButton : m.soundOnButton;
        auto state = [&] { return music ? shown(&m.backgroundMusic->object()) : engine.audioPaused(); };
        EXPECT_EQ(state(), c.onAtLoad);
        EXPECT_EQ(shown(onFace), c.onAtLoad);
        EXPECT_EQ(shown(offFace), !c.onAtLoad);

        // Only the face on show can be pressed, and it is the one that matches the present state.
        ASSERT_TRUE(press(c.onAtLoad ? onFace : offFace));
        EXPECT_EQ(store.getInt(c.key), c.storedAfterPress);
        EXPECT_EQ(state(), !c.onAtLoad);
        EXPECT_EQ(shown(onFace), !c.onAtLoad);
        EXPECT_EQ(shown(offFace), c.onAtLoad);
        // Rows alternate between two keys, so a value left by one row must not reach the next.
        store.removeAll();
    }
}

TEST_F(MenuFixture, MusicObjectPlaysWhenSwitchedOn) {
    store.setInt(saved::kMenuLoads, 2);
    loadMenu();
    menu().toggleMusic();
    EXPECT_TRUE(menu().backgroundMusic->playing());
    menu().toggleMusic();
    EXPECT_FALSE(menu().backgroundMusic->playing());
}

// Any number is stored as given, but only 0 to 3 have a marker; for -1, 4 or INT_MAX all four
// marks are hidden.
TEST_F(MenuFixture, LayoutNumberIsStoredAndOnlyAButtonsOwnMarkerShows) {
    loadMenu();
    MenuScreen& m = menu();
    for (int i : {0, 1, 2, 3, -1, 4, 7, INT_MAX}) {
        SCOPED_TRACE(i);
        m.setControlLayout(i);
        EXPECT_EQ(store.getInt(saved::kControlLayout), i);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(shown(m.controlLayoutMarks[static_cast<size_t>(k)]), k == i);
    }
}

TEST_F(MenuFixture, SavedLayoutIsShownAndStoredAgainAtLoad) {
    store.setInt(saved::kMenuLoads, 2);
    store.setInt(saved::kControlLayout, 3);
    loadMenu();
    // A later load starts on the main panel, and a mark counts as shown only when the settings
    // around it are open.
    ASSERT_TRUE(press(controls().settingsButton));
    EXPECT_TRUE(shown(menu().controlLayoutMarks[3]));
    EXPECT_FALSE(shown(menu().controlLayoutMarks[0]));
    EXPECT_EQ(store.getInt(saved::kControlLayout), 3);
}

// One slider position, the whole number it must be stored as, and the name the label must then
// show.
struct QualityCase {
    float slider;
    int level;          // stored and handed to the engine
    const char* label;  // "" leaves the label as it was
};

// The fraction is cut toward zero, so 2.9 gives 2 and -1.5 gives -1, and a value too large for an
// int ends at INT_MAX. The store keeps that number as it is while the engine holds it within 0 to
// 4: a slider at 5 stores 5 but runs at level 4.
TEST_F(MenuFixture, QualitySliderTruncatesAndNamesLevels) {
    const QualityCase cases[] = {
        {0.0f, 0, "Too Low"}, {1.0f, 1, "Low"}, {2.9f, 2, "Medium"}, {3.5f, 3, "High"},
        {4.0f, 4, "Ultra"},   {5.0f, 5, ""},    {-1.5f, -1, ""},     {1e20f, INT_MAX, ""},
    };
    loadMenu();
    MenuScreen& m = menu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        // A marker text that shows whether a level without a name leaves the label alone.
        m.qualityLabel->text = "before";
        m.qualitySlider->value = c.slider;  // past the slider's own range too, as a bad value would be
        m.applyQualitySlider();
        EXPECT_EQ(store.getInt(saved::kQuality), c.level);
        EXPECT_EQ(engine.qualityLevel(), std::clamp(c.level, 0, 4));
        EXPECT_EQ(m.qualityLabel->text, *c.label ? c.label : "before");
    }
}

TEST_F(MenuFixture, QualitySliderShowsTheSavedLevel) {
    store.setInt(saved::kMenuLoads, 1);
    store.setInt(saved::kQuality, 0);
    loadMenu();
    EXPECT_EQ(menu().qualitySlider->value, 0.0f);
    EXPECT_EQ(text(menu().qualityLabel), "Too Low");
    // Unlike writing the value field, this also runs the slider's change action, so the store and
    // the label follow without a call to apply it.
    menu().qualitySlider->set(2.9f);
    EXPECT_EQ(store.getInt(saved::kQuality), 2);
    EXPECT_EQ(text(menu().qualityLabel), "Medium");
    // A saved level out of range: the engine's nearest level is applied and shown.
    store.setInt(saved::kQuality, 9);
    loadMenu();
    EXPECT_EQ(engine.qualityLevel(), 4);
    EXPECT_EQ(text(menu().qualityLabel), "Ultra");
}

TEST_F(MenuFixture, PlayerNameIsStoredLoggedAndShownAsPlainText) {
    loadMenu();
    TextInput& input = *controls().nameInput->find<TextInput>();
    // The odd names hold format signs, a backslash, quotes and a letter outside ASCII, which must
    // come through the store, the log and the label unchanged; the empty name is accepted as well.
    // The last one is still saved when the menu is loaded again below.
    for (const char* name : {"Rider", "", "%s%n {} \\ \"x\"", "Zoë"}) {
        SCOPED_TRACE(name);
        input.set(name);
        ASSERT_TRUE(press(controls().nameSetButton));
        EXPECT_EQ(store.getString(saved::kPlayerName), name);
        EXPECT_TRUE(engine.log().hasDebug(std::string("Player String :  ") + name));
        EXPECT_EQ(text(menu().playerNameShown), name);
    }
    store.setInt(saved::kMenuLoads, 2);
    loadMenu();
    EXPECT_EQ(text(menu().playerNameShown), "Zoë");
}

TEST_F(MenuFixture, BackKeyOpensTheQuitDialogWhileHeld) {
    store.setInt(saved::kMenuLoads, 2);
    loadMenu();
    engine.frame(1.0 / 60);
    EXPECT_FALSE(shown(menu().quitPanel));
    engine.input().backHeld = true;
    engine.frame(1.0 / 60);
    EXPECT_TRUE(shown(menu().quitPanel));
    // Released before the dialog is closed, so that the last frame shows it stays shut once the
    // key is up.
    engine.input().backHeld = false;
    ASSERT_TRUE(press(controls().quitNoButton));
    engine.frame(1.0 / 60);
    EXPECT_FALSE(shown(menu().quitPanel));
}

TEST_F(MenuFixture, FirstLaunchHoldRunsAfterTenSecondsWithoutEffect) {
    loadMenu();
    // Nine seconds of frames, then two more, put the checks a full second on either side of the
    // ten, so rounding in the summed frame times cannot change the result.
    for (int i = 0; i < 9 * 60; ++i) engine.frame(1.0 / 60);
    EXPECT_TRUE(menu().isScheduled<&MenuScreen::endFirstLaunchHold>());
    for (int i = 0; i < 2 * 60; ++i) engine.frame(1.0 / 60);
    EXPECT_FALSE(menu().isScheduled<&MenuScreen::endFirstLaunchHold>());
    // The hold ends without closing the settings or hiding the hand.
    EXPECT_TRUE(shown(menu().settingsPanel));
    EXPECT_TRUE(shown(menu().hintHand1));
}

TEST_F(MenuFixture, SceneNavigationOpensAndClosesScreens) {
    loadMenu();  // first launch: settings with the language screen on top
    MenuScreen& m = menu();
    // The language screen lies over the settings, so it has to be closed first, and closing it
    // returns to the settings and not to the main panel.
    ASSERT_TRUE(press(controls().languageCloseButton));
    EXPECT_FALSE(shown(m.languagePanel));
    EXPECT_TRUE(shown(m.settingsPanel));
    ASSERT_TRUE(press(controls().languageButton));
    EXPECT_TRUE(shown(m.languagePanel));
    ASSERT_TRUE(press(controls().languageCloseButton));
    ASSERT_TRUE(press(controls().settingsCloseButton));
    EXPECT_FALSE(shown(m.settingsPanel));
    EXPECT_TRUE(shown(m.menuPanel));
    ASSERT_TRUE(press(controls().levelsButton));
    EXPECT_TRUE(shown(m.levelPanel));
    EXPECT_FALSE(shown(m.menuPanel));
    ASSERT_TRUE(press(controls().levelsBackButton));
    EXPECT_FALSE(shown(m.levelPanel));
    ASSERT_TRUE(press(controls().settingsButton));
    EXPECT_TRUE(shown(m.settingsPanel));
}

}  // namespace qr
