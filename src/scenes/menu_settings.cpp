// The settings and language screens of the "Menu" scene.
#include <array>
#include <string>

#include "menu/ghost_setting.h"
#include "menu/menu_controls.h"
#include "menu/menu_screen.h"
#include "menu/quality_names.h"
#include "platform/ui/modal_layer.h"
#include "scenes/menu_building.h"
#include "scenes/menu_scene.h"

namespace qr {

using namespace menu_build;

namespace {
// A caption's index is the number its button sends to ControlerNumber, so moving an entry changes
// what that caption picks.
constexpr std::array<const char*, 4> kLayoutCaptions{"Buttons", "Tilt", "Steering Wheel", "Joystick"};
// Serves as the slider's value and, cast to size_t, as an index into kQualityNames, so it must be
// a whole number no larger than the last index.
constexpr float kQualitySliderStart = 2.0f;

// Lays the buttons out in a centred row: x runs -345, -115, 115, 345, and the step of 230 leaves
// 20 between buttons 210 wide. The start offset fits four captions and has to change with their
// count.
void buildLayoutButtons(Scene& s, SceneObject* screen, MenuScreen& m, MenuControls& c) {
    for (size_t i = 0; i < kLayoutCaptions.size(); ++i) {
        const std::string n = std::to_string(i);
        const float x = -345.0f + 230.0f * static_cast<float>(i);
        Button& b = button(s, "ControlBtn" + n, screen, kLayoutCaptions[i], {Anchor::Top, x, 150, 210, 72});
        b.bind(m, "ControlerNumber", static_cast<int>(i));
        c.layoutButtons.push_back(&b.object());
        // Pushed in the same pass as the button, so index i means the same layout in both lists.
        m.controlLayoutMarks.push_back(
            &image(s, "ContBtnON" + n, &b.object(), "highlight", {Anchor::Bottom, 0, 6, 190, 8}, false).object());
    }
}
}  // namespace

// Menu and controls must be set in p beforehand, as they are dereferenced at once. The language
// and keys pointers are copied into the button actions here, so changing them in p afterwards has
// no effect on the buttons.
void buildSettingsScreen(MenuSceneParts& p) {
    Scene& s = p.scene;
    MenuScreen& m = *p.menu;
    MenuControls& c = *p.controls;
    SceneObject* screen = p.settings;
    label(s, "SettingsTitle", screen, "Settings", {Anchor::Top, 0, 50, 320, 64});
    buildLayoutButtons(s, screen, m, c);

    // Each toggle has two faces in one place; the one shown is the one pressed.
    const At musicAt{Anchor::Center, -320, -40, 240, 72}, soundAt{Anchor::Center, 0, -40, 240, 72};
    // Both faces call the same handler without an argument, so the call does not tell which one
    // was pressed. The false flag goes to the On face here but to the Off face for sound, so the
    // two pairs start out differently.
    m.musicOnButton = &button(s, "MusicON", screen, "Music: On", musicAt, false).bind(m, "MusicBtn").object();
    m.musicOffButton = &button(s, "MusicOFF", screen, "Music: Off", musicAt).bind(m, "MusicBtn").object();
    m.soundOnButton = &button(s, "SoundON", screen, "Sound: On", soundAt).bind(m, "SoundBtn").object();
    m.soundOffButton = &button(s, "SoundOFF", screen, "Sound: Off", soundAt, false).bind(m, "SoundBtn").object();

    // The slider's row 84 above the name's: grown to a phone's touch size they do not touch.
    label(s, "QualityCaption", screen, "Graphics", {Anchor::Center, -320, 46, 180, 48});
    Slider& slider = node(s, "QualitySlider", screen, {Anchor::Center, 0, 46, 380, 40}).add<Slider>();
    slider.minValue = 0;
    // The last valid index into the names: five names would give a range of 0 to 4.
    slider.maxValue = static_cast<float>(kQualityNames.size() - 1);
    slider.value = kQualitySliderStart;
    slider.onChange.push_back({&m, "GraphicBtn", std::nullopt});
    m.qualitySlider = &slider;
    m.qualityLabel =
        &label(s, "QualityTxt", screen, std::string(kQualityNames[static_cast<size_t>(kQualitySliderStart)]),
               {Anchor::Center, 320, 46, 180, 48});

    label(s, "NameCaption", screen, "Your name", {Anchor::Center, -320, 130, 180, 48});
    SceneObject& input = node(s, "NameInput", screen, {Anchor::Center, 0, 130, 380, 56});
    TextInput& field = input.add<TextInput>();
    m.playerNameEntry = &label(s, "playerNametxt", &input, "", {Anchor::Center, 0, 0, 360, 48});
    // One label is both the field's text and the menu screen's name entry, so the two must keep
    // pointing at the same object.
    field.textLabel = m.playerNameEntry;
    c.nameInput = &input;
    c.nameSetButton =
        &button(s, "NameSetBtn", screen, "Set", {Anchor::Center, 320, 130, 140, 56}).bind(m, "PlayerName").object();

    // Beside the sound: whether the player's best rides along as a ghost.
    GhostSetting& ghosts = node(s, "GhostSetting", screen, {Anchor::Center, 320, -40, 240, 72}).add<GhostSetting>();
    // Relative to the holder, which already sits at 320, -40. The faces bind to the holder's
    // GhostSetting, not to the menu screen as the other toggles do.
    const At ghostsAt{Anchor::Center, 0, 0, 240, 72};
    ghosts.onButton =
        &button(s, "GhostsON", &ghosts.object(), "Ghosts: On", ghostsAt).bind(ghosts, "GhostsBtn").object();
    ghosts.offButton =
        &button(s, "GhostsOFF", &ghosts.object(), "Ghosts: Off", ghostsAt, false).bind(ghosts, "GhostsBtn").object();

    // Settings is left on underneath, so the language screen only has to switch itself off to
    // return here.
    c.languageButton = &button(s, "LanguageBtn", screen, "Language", {Anchor::BottomLeft, 150, -55, 220, 64})
                            .also([lang = p.language] { lang->setActive(true); })
                            .object();
    c.keysButton = &button(s, "KeysBtn", screen, "Keyboard", {Anchor::Bottom, 0, -55, 220, 64})
                        .also([keys = p.keys] { keys->setActive(true); })
                        .object();
    c.settingsCloseButton = &button(s, "SettingsCloseBtn", screen, "Close", {Anchor::BottomRight, -130, -55, 200, 64})
                                 .also(swap(p.mainPanel, screen))
                                 .object();
}

void buildLanguageScreen(MenuSceneParts& p) {
    Scene& s = p.scene;
    SceneObject* screen = p.language;
    label(s, "LanguageTitle", screen, "Language", {Anchor::Top, 0, 50, 320, 64});
    // The game speaks one language; choosing it closes the screen.
    Button& english = button(s, "LanguageCloseBtn", screen, "English", {Anchor::Center, 0, 0, 280, 80}).also([screen] {
        // The pointer is captured by value because the action runs after this function's locals
        // are gone.
        screen->setActive(false);
    });
    p.controls->languageCloseButton = &english.object();
    // The same button is the layer's way back, so there is a single closing action to maintain.
    screen->add<ModalLayer>().backButton = &english;
}

}  // namespace qr
