// The level list of the "Menu" scene: three bar sections of ten level buttons, the chosen level's
// details, skip and play.
#include <string>

#include "menu/level_screen.h"
#include "menu/menu_controls.h"
#include "scenes/menu_building.h"
#include "scenes/menu_scene.h"
#include "state/keys.h"
#include "state/level_catalogue.h"

namespace qr {

using namespace menu_build;

namespace {
// The section and button counts come from LevelScreen, so its lists and these buttons cannot drift
// apart. The column count is only a matter of layout: ten buttons in five columns make two rows.
constexpr int kSections = LevelScreen::kBarSections;
constexpr int kButtonsPerSection = LevelScreen::kLevelsPerSection;
constexpr int kColumns = 5;
static_assert(kSections * kButtonsPerSection == LevelScreen::kUnlockCap, "one button per level a player can reach");

// Levels are built in ascending order, and each pushes one entry into levelButtons, levelLocks and
// chosenMarks. Level n therefore sits at index n - 1 in all three, and anything that skips a push
// would shift every later level.
void buildSections(MenuSceneParts& p, LevelScreen& ls) {
    Scene& s = p.scene;
    SceneObject* sections[kSections];
    for (int k = 0; k < kSections; ++k) {
        // The sections share one rectangle, so only one may be active at a time. The first starts
        // active and the tabs below change it.
        sections[k] =
            &node(s, "LevelPart" + std::to_string(k + 1), p.levelList, {Anchor::Center, -170, 30, 720, 340}, k == 0);
        for (int b = 0; b < kButtonsPerSection; ++b) {
            // Levels count from 1 across sections: with ten per section, k = 1 and b = 7 give
            // level 18.
            const int level = k * kButtonsPerSection + b + 1;
            const float x = -280.0f + 140.0f * static_cast<float>(b % kColumns);
            // The integer division must happen before the cast, as it picks the row. For b = 7 the
            // column is 7 % 5 = 2, so x = 0, and the row is 7 / 5 = 1, so y = 75. The 120 wide
            // buttons stand 140 apart, which leaves 20 between neighbours.
            const float y = -75.0f + 150.0f * static_cast<float>(b / kColumns);
            Button& btn = button(s, "Level" + std::to_string(level), sections[k], std::to_string(level),
                                 {Anchor::Center, x, y, 120, 120});
            btn.interactable = level == 1;  // level 1 is open before anything is unlocked
            btn.bind(ls, "levelNumber", level);
            ls.levelButtons.push_back(&btn.object());
            // A win of the level before opens each one (or a skip).
            Image& lock = image(s, "Lock" + std::to_string(level), &btn.object(), "lock", {Anchor::Top, 0, 22, 30, 30},
                                level != 1);
            // The text hangs on the lock, not on the button, so hiding the lock takes the text
            // with it. Level 1 has no level before it, and its lock starts hidden.
            label(s, "LockText" + std::to_string(level), &lock.object(), "Win level " + std::to_string(level - 1),
                  {Anchor::Center, 0, 82, 116, 26});
            ls.levelLocks.push_back(&lock.object());
            ls.chosenMarks.push_back(&image(s, "Chosen" + std::to_string(level), &btn.object(), "highlight",
                                            {Anchor::Bottom, 0, 8, 100, 10}, false)
                                          .object());
        }
    }
    // The array is local to this function, so the pointers are handed over here. These lines name
    // three sections outright; another section count would need changes here as well as in the
    // constants.
    ls.barSection1 = sections[0];
    ls.barSection2 = sections[1];
    ls.barSection3 = sections[2];
    // The tabs let the player page through the sections the list did not open on.
    for (int k = 0; k < kSections; ++k) {
        // For k = 1 the first level is 11 and the caption reads "11-20".
        const int first = k * kButtonsPerSection + 1;
        const std::string caption = std::to_string(first) + "-" + std::to_string(first + kButtonsPerSection - 1);
        Button& tab = button(s, "BarTab" + std::to_string(k + 1), p.levelList, caption,
                             {Anchor::Top, -220.0f + 220.0f * static_cast<float>(k), 120, 200, 60});
        // The lambda takes k by value because the loop variable is gone by the time a tab is
        // pressed. The reference is to the LevelScreen component itself, which stays in the scene
        // after this function returns.
        tab.also([&ls, k] { ls.showSection(k); });
        // buildHints later reads entries 0 to 2 of barTabs, so the tabs must be pushed in section
        // order.
        p.controls->barTabs.push_back(&tab.object());
    }
}

// The four titles share one place, as do the four badges and the two racer counts. They all start
// hidden, because two shown together would overlap.
void buildDetails(MenuSceneParts& p, LevelScreen& ls) {
    Scene& s = p.scene;
    SceneObject& details = node(s, "LevelDetails", p.levelList, {Anchor::Right, -200, 0, 340, 400});
    const At kindAt{Anchor::Top, 0, 40, 300, 56}, badgeAt{Anchor::Top, 0, 90, 220, 30};
    auto kindLabel = [&](const char* name, RaceKind kind) {
        return &label(s, name, &details, std::string(raceKindName(kind)), kindAt, false).object();
    };
    // The four badges have the same look and differ only in name and in the field that holds them.
    auto kindBadge = [&](const char* name) { return &image(s, name, &details, "race-kind", badgeAt, false).object(); };
    ls.classicTitle = kindLabel("Classictxt", RaceKind::Classic);
    ls.timeTrialTitle = kindLabel("TimeTrialtxt", RaceKind::TimeTrial);
    ls.oneVsOneTitle = kindLabel("OnevsOnetxt", RaceKind::OneVsOne);
    ls.eliminationTitle = kindLabel("Eliminationtxt", RaceKind::Elimination);
    ls.classicSubtitle = kindBadge("ClassictxtD");
    ls.timeTrialSubtitle = kindBadge("TimeTrialtxtD");
    ls.oneVsOneSubtitle = kindBadge("OnevsOnetxtD");
    ls.eliminationSubtitle = kindBadge("EliminationtxtD");
    label(s, "LevelCaption", &details, "Level", {Anchor::Top, -60, 160, 120, 56});
    ls.levelNumberLabel = &label(s, "LevelNumbertxt", &details, "", {Anchor::Top, 60, 160, 120, 56});
    // The number comes from racerCount and not from typed text, so a count of 2 reads "2 Racers"
    // and a changed count reaches the label.
    const auto racers = [](RaceKind kind) { return std::to_string(racerCount(kind)) + " Racers"; };
    const At racersAt{Anchor::Center, 0, 40, 240, 48};
    ls.fiveRacersLabel = &label(s, "FivePlayer", &details, racers(RaceKind::Classic), racersAt, false).object();
    ls.twoRacersLabel = &label(s, "TwoPlayer", &details, racers(RaceKind::OneVsOne), racersAt, false).object();
    // Unlike the labels above, the two bars start visible.
    ls.racerBar2 = &image(s, "secondbr", &details, "racer-bar", {Anchor::Center, 0, 90, 220, 16}).object();
    ls.racerBar3 = &image(s, "thirdbr", &details, "racer-bar", {Anchor::Center, 0, 115, 220, 16}).object();
}
}  // namespace

// Needs p.levelList and p.controls to exist. It must run before buildHints, which hangs hands on
// the tabs made here.
void buildLevelList(MenuSceneParts& p) {
    Scene& s = p.scene;
    LevelScreen& ls = p.levelList->add<LevelScreen>();
    p.levels = &ls;
    label(s, "LevelsTitle", p.levelList, "Levels", {Anchor::Top, 0, 50, 320, 64});
    label(s, "CoinsCaption", p.levelList, "Coins", {Anchor::TopRight, -290, 40, 120, 50});
    ls.coinsLabel =
        &showsSaved(label(s, "CoinsTxt", p.levelList, "", {Anchor::TopRight, -130, 40, 200, 50}), saved::kCoins);
    label(s, "UnlockedCaption", p.levelList, "Unlocked", {Anchor::TopLeft, 100, 40, 160, 50});
    ls.unlockedCountLabel = &label(s, "levelidentity", p.levelList, "0", {Anchor::TopLeft, 220, 40, 80, 50});
    buildSections(p, ls);
    buildDetails(p, ls);
    // Starts hidden. The price in the caption is read from kSkipPrice, so the two cannot disagree.
    ls.skipLevelButton =
        &button(s, "SkipLevelBtn", p.levelList, "Skip Level (" + std::to_string(LevelScreen::kSkipPrice) + " coins)",
                {Anchor::Bottom, 0, -60, 400, 72}, false)
             .bind(ls, "SkipLevel")
             .object();
    p.controls->playButton = &button(s, "PlayBtn", p.levelList, "Race", {Anchor::BottomRight, -140, -60, 240, 88})
                                  .bind(ls, "loadScene")
                                  .object();
    // buildMenuScene copies this pointer into the menu's backButtons at its end, so it has to be
    // set by then.
    p.controls->levelsBackButton =
        &button(s, "LevelsBackBtn", p.levelList, "Back", {Anchor::BottomLeft, 120, -60, 200, 72})
             .also(swap(p.mainPanel, p.levelList))
             .object();
}

}  // namespace qr
