// The settings and language screens of the "Menu" scene.
#include <array>
#include <string>

#include "menu/menu_controls.h"
#include "menu/menu_screen.h"
#include "menu/quality_names.h"
#include "scenes/menu_building.h"
#include "scenes/menu_scene.h"

namespace qr {

using namespace menu_build;

namespace {
constexpr std::array<const char*, 4> kLayoutCaptions{"Buttons", "Tilt", "Steering Wheel", "Joystick"};
constexpr float kQualitySliderStart = 2.0f;
}  // namespace

void buildSettingsScreen(MenuSceneParts& p) {
    Scene& s = p.scene;
    MenuScreen& m = *p.menu;
    MenuControls& c = *p.controls;
    SceneObject* screen = p.settings;
    label(s, "SettingsTitle", screen, "Settings");

    for (size_t i = 0; i < kLayoutCaptions.size(); ++i) {
        const std::string n = std::to_string(i);
        Button& b = button(s, "ControlBtn" + n, screen, kLayoutCaptions[i]);
        b.bind(m, "ControlerNumber", static_cast<int>(i));
        c.ControlBtns.push_back(&b.object());
        m.ContBtnON.push_back(&image(s, "ContBtnON" + n, &b.object(), "highlight", false).object());
    }

    m.MusicON = &button(s, "MusicON", screen, "Music: On", false).bind(m, "MusicBtn").object();
    m.MusicOFF = &button(s, "MusicOFF", screen, "Music: Off").bind(m, "MusicBtn").object();
    m.SoundON = &button(s, "SoundON", screen, "Sound: On").bind(m, "SoundBtn").object();
    m.SoundOFF = &button(s, "SoundOFF", screen, "Sound: Off", false).bind(m, "SoundBtn").object();

    label(s, "QualityCaption", screen, "Graphics");
    Slider& slider = node(s, "QualitySlider", screen).add<Slider>();
    slider.minValue = 0;
    slider.maxValue = 4;
    slider.value = kQualitySliderStart;
    slider.onChange.push_back({&m, "GraphicBtn", std::nullopt});
    m.QualitySlider = &slider;
    m.QualityTxt = &label(s, "QualityTxt", screen, std::string(kQualityNames[static_cast<size_t>(kQualitySliderStart)]));

    label(s, "NameCaption", screen, "Your name");
    SceneObject& input = node(s, "NameInput", screen);
    TextInput& field = input.add<TextInput>();
    m.playerNametxt = &label(s, "playerNametxt", &input, "");
    field.textLabel = m.playerNametxt;
    c.NameInput = &input;
    c.NameSetBtn = &button(s, "NameSetBtn", screen, "Set").bind(m, "PlayerName").object();

    c.LanguageBtn = &button(s, "LanguageBtn", screen, "Language").also([lang = p.language] { lang->setActive(true); }).object();
    c.SettingsCloseBtn = &button(s, "SettingsCloseBtn", screen, "Close").also(swap(p.mainPanel, screen)).object();
}

void buildLanguageScreen(MenuSceneParts& p) {
    Scene& s = p.scene;
    SceneObject* screen = p.language;
    label(s, "LanguageTitle", screen, "Language");
    // The game speaks one language; choosing it closes the screen.
    p.controls->LanguageCloseBtn =
        &button(s, "LanguageCloseBtn", screen, "English").also([screen] { screen->setActive(false); }).object();
}

}  // namespace qr
