// The level list of the "Menu" scene: three bar sections of ten level buttons, the chosen level's
// details, skip and play.
#include <string>

#include "menu/level_screen.h"
#include "menu/menu_controls.h"
#include "race/level_catalogue.h"
#include "scenes/menu_building.h"
#include "scenes/menu_scene.h"

namespace qr {

using namespace menu_build;

namespace {
constexpr int kButtonsPerSection = 10;
constexpr int kSections = 3;

void buildSections(MenuSceneParts& p, LevelScreen& ls) {
    Scene& s = p.scene;
    SceneObject* sections[kSections];
    for (int k = 0; k < kSections; ++k) {
        sections[k] = &node(s, "LevelPart" + std::to_string(k + 1), p.levelList, k == 0);
        for (int b = 0; b < kButtonsPerSection; ++b) {
            const int level = k * kButtonsPerSection + b + 1;
            Button& btn = button(s, "Level" + std::to_string(level), sections[k], std::to_string(level));
            btn.interactable = level == 1;  // level 1 is open before anything is unlocked
            btn.bind(ls, "levelNumber", level);
            ls.levels.push_back(&btn.object());
        }
    }
    ls.LevelPart1 = sections[0];
    ls.LevelPart2 = sections[1];
    ls.LevelPart3 = sections[2];
    // The tabs let the player page through the sections the list did not open on.
    for (int k = 0; k < kSections; ++k) {
        const int first = k * kButtonsPerSection + 1;
        const std::string caption = std::to_string(first) + "-" + std::to_string(first + kButtonsPerSection - 1);
        Button& tab = button(s, "BarTab" + std::to_string(k + 1), p.levelList, caption);
        tab.also([sections, k] {
            for (int j = 0; j < kSections; ++j) sections[j]->setActive(j == k);
        });
        p.controls->BarTabs.push_back(&tab.object());
    }
}

void buildDetails(MenuSceneParts& p, LevelScreen& ls) {
    Scene& s = p.scene;
    SceneObject& details = node(s, "LevelDetails", p.levelList);
    auto kindLabel = [&](const char* name, RaceKind kind) {
        return &label(s, name, &details, std::string(raceKindName(kind)), false).object();
    };
    auto kindBadge = [&](const char* name) { return &image(s, name, &details, "race-kind", false).object(); };
    ls.Classictxt = kindLabel("Classictxt", RaceKind::Classic);
    ls.TimeTrialtxt = kindLabel("TimeTrialtxt", RaceKind::TimeTrial);
    ls.OnevsOnetxt = kindLabel("OnevsOnetxt", RaceKind::OneVsOne);
    ls.Eliminationtxt = kindLabel("Eliminationtxt", RaceKind::Elimination);
    ls.ClassictxtD = kindBadge("ClassictxtD");
    ls.TimeTrialtxtD = kindBadge("TimeTrialtxtD");
    ls.OnevsOnetxtD = kindBadge("OnevsOnetxtD");
    ls.EliminationtxtD = kindBadge("EliminationtxtD");
    ls.LevelNumbertxt = &label(s, "LevelNumbertxt", &details, "");
    const auto racers = [](RaceKind kind) { return std::to_string(racerCount(kind)) + " Racers"; };
    ls.FivePlayer = &label(s, "FivePlayer", &details, racers(RaceKind::Classic), false).object();
    ls.TwoPlayer = &label(s, "TwoPlayer", &details, racers(RaceKind::OneVsOne), false).object();
    ls.secondbr = &image(s, "secondbr", &details, "racer-bar").object();
    ls.thirdbr = &image(s, "thirdbr", &details, "racer-bar").object();
}
}  // namespace

void buildLevelList(MenuSceneParts& p) {
    Scene& s = p.scene;
    LevelScreen& ls = p.levelList->add<LevelScreen>();
    p.levels = &ls;
    label(s, "LevelsTitle", p.levelList, "Levels");
    ls.CoinsTxt = &label(s, "CoinsTxt", p.levelList, "");
    ls.levelidentity = &label(s, "levelidentity", p.levelList, "0");
    buildSections(p, ls);
    buildDetails(p, ls);
    ls.SkipLevelBtn = &button(s, "SkipLevelBtn", p.levelList,
                              "Skip Level (" + std::to_string(LevelScreen::kSkipPrice) + " coins)", false)
                           .bind(ls, "SkipLevel")
                           .object();
    p.controls->PlayBtn = &button(s, "PlayBtn", p.levelList, "Race").bind(ls, "loadScene").object();
    p.controls->LevelsBackBtn = &button(s, "LevelsBackBtn", p.levelList, "Back").also(swap(p.mainPanel, p.levelList)).object();
}

}  // namespace qr
