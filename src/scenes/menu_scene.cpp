#include "scenes/menu_scene.h"

#include "menu/level_screen.h"
#include "menu/menu_controls.h"
#include "menu/menu_screen.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "scenes/menu_building.h"
#include "scenes/scenes.h"

namespace qr {

using namespace menu_build;

void buildMainPanel(MenuSceneParts& p) {
    Scene& s = p.scene;
    MenuScreen& m = *p.menu;
    MenuControls& c = *p.controls;
    SceneObject* panel = p.mainPanel;
    label(s, "Title", panel, "Quad Race");
    m.CoinsTxt = &label(s, "CoinsTxt", panel, "0");
    m.playerNameSet = &label(s, "playerNameSet", panel, "");

    c.SettingsBtn = &button(s, "SettingsBtn", panel, "Settings").also(swap(p.settings, panel)).object();
    c.LevelsBtn = &button(s, "LevelsBtn", panel, "Play").also(swap(p.levelList, panel)).object();

    SceneObject& music = node(s, "backgrndMusic", p.root, false);
    AudioSource& source = music.add<AudioSource>();
    source.clip = "music";
    source.loop = true;
    source.playOnEnable = true;
    m.backgrndMusic = &source;
}

void buildQuitDialog(MenuSceneParts& p) {
    Scene& s = p.scene;
    SceneObject* dialog = p.quitDialog;
    label(s, "QuitQuestion", dialog, "Quit the game?");
    p.controls->QuitNoBtn = &button(s, "QuitNoBtn", dialog, "No").also([dialog] { dialog->setActive(false); }).object();
    Engine* engine = &s.engine();
    p.controls->QuitYesBtn = &button(s, "QuitYesBtn", dialog, "Yes").also([engine] { engine->requestQuit(); }).object();
}

void buildHints(MenuSceneParts& p) {
    Scene& s = p.scene;
    MenuScreen& m = *p.menu;
    SceneObject** hands[] = {&m.hand1, &m.hand2, &m.hand3, &m.hand4, &m.hand5,
                             &m.handLang, &m.level1hand, &m.level2hand, &m.level3hand};
    const char* names[] = {"hand1", "hand2", "hand3", "hand4", "hand5",
                           "handLang", "level1hand", "level2hand", "level3hand"};
    for (size_t k = 0; k < std::size(hands); ++k) *hands[k] = &image(s, names[k], p.hints, "hand", false).object();
}

void buildMenuScene(Scene& s) {
    MenuSceneParts p{s};
    p.root = &s.create("MenuCanvas");
    p.root->add<Canvas>();
    p.menu = &p.root->add<MenuScreen>();
    p.controls = &p.root->add<MenuControls>();
    // Screens first, so that any control can open or close any of them.
    p.mainPanel = &node(s, "MenuScr", p.root);
    p.settings = &node(s, "SettingScr", p.root, false);
    p.language = &node(s, "LanguageScr", p.root, false);
    p.levelList = &node(s, "LevelScr", p.root, false);
    p.quitDialog = &node(s, "QuitScr", p.root, false);
    p.hints = &node(s, "Hints", p.root);
    MenuScreen& m = *p.menu;
    m.MenuScr = p.mainPanel;
    m.SettingScr = p.settings;
    m.LanguageScr = p.language;
    m.LevelScr = p.levelList;
    m.QuitScr = p.quitDialog;

    buildMainPanel(p);
    buildVehicleDisplay(p);
    buildSettingsScreen(p);
    buildLanguageScreen(p);
    buildLevelList(p);
    buildQuitDialog(p);
    buildHints(p);
}

}  // namespace qr
