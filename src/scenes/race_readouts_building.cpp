// The race screen's live read-outs and the checkpoint banner.
#include <array>
#include <string>

#include "platform/audio/audio_source.h"
#include "race/checkpoint_banner.h"
#include "race/race_readouts.h"
#include "scenes/race_scene.h"
#include "scenes/scene_building.h"

namespace qr {

namespace {

constexpr float kLapBarY = 168, kLapBarWidth = 460;
// The wrong-way warning and the checkpoint banner share a place: a racer going the wrong way
// passes no checkpoint.
constexpr float kBannerY = 240;

// Top-level, so that it is heard as it is rather than from a place in the world.
AudioSource& sound(Scene& s, const char* name, const char* clip) {
    AudioSource& a = s.create(name).add<AudioSource>();
    a.clip = clip;
    return a;
}

}  // namespace

void buildRaceReadouts(Scene& s, SceneObject& screen, RaceController& race, Label& countdownText, RaceHud& hud) {
    RaceReadouts& r = s.create("RaceReadouts", &screen).add<RaceReadouts>();
    r.race = &race;
    r.countdownText = &countdownText;
    r.beep = &sound(s, "CountdownBeep", "beep");
    r.go = &sound(s, "CountdownGo", "go");

    Label& limit = uiLabel(s, "ClockLimit", &screen, "", Anchor::Top, 170, 40, 140, 40);
    limit.object().find<UiRect>()->fontScale = 0.6f;
    r.clockLimit = &limit;

    Label& place = uiLabel(s, "PlaceText", &screen, "-", Anchor::Top, 0, 112, 220, 80);
    place.object().find<UiRect>()->fontScale = 1.8f;
    r.place = &place;

    SceneObject& bar = uiObject(s, "LapBar", &screen, Anchor::Top, 0, kLapBarY, kLapBarWidth, 10);
    bar.add<Image>().fillAmount = 0;
    r.lapBar = bar.find<UiRect>();
    for (size_t k = 0; k < r.lapDots.size(); ++k) {
        // Opponents' dots first, so that the player's is drawn over them.
        const size_t racer = r.lapDots.size() - 1 - k;
        SceneObject& dot = uiObject(s, "LapDot" + std::to_string(racer + 1), &screen, Anchor::Top, -kLapBarWidth * 0.5f,
                                    kLapBarY, racer == 0 ? 22.0f : 16.0f, racer == 0 ? 22.0f : 16.0f);
        UiRect& rect = *dot.find<UiRect>();
        rect.color = kRacerDotColours[racer];
        dot.add<Image>().fillAmount = 1;
        r.lapDots[racer] = &rect;
    }

    // The ghost's hollow dot over the racers' (RaceScene wires its rider).
    SceneObject& ghostDot =
        switchedOff(uiObject(s, "LapDotGhost", &screen, Anchor::Top, -kLapBarWidth * 0.5f, kLapBarY, 24.0f, 24.0f));
    ghostDot.find<UiRect>()->color = kGhostColour;
    ghostDot.add<Image>().look = "ring";
    r.ghostDot = ghostDot.find<UiRect>();
    Label& ghostCaption = uiLabel(s, "GhostCaption", &screen, "", Anchor::Top, 0, kLapBarY + 26, 360, 30);
    ghostCaption.object().find<UiRect>()->fontScale = 0.55f;
    ghostCaption.textColour = kGhostColour;
    switchedOff(ghostCaption.object());
    hud.ghostCaption = &ghostCaption;

    Label& wrong = uiLabel(s, "WrongWay", &screen, "Wrong way!", Anchor::Top, 0, kBannerY, 420, 70);
    wrong.object().find<UiRect>()->color = 0xC8281EE0;
    r.wrongWay = &switchedOff(wrong.object());

    // Speed and nitro sit low in the middle, between the steering and the pedal controls.
    Label& speed = uiLabel(s, "SpeedText", &screen, "0 km/h", Anchor::Bottom, 0, -108, 240, 60);
    speed.object().find<UiRect>()->fontScale = 1.1f;
    r.speed = &speed;
    uiLabel(s, "NitroCaption", &screen, "NITRO", Anchor::Bottom, -175, -52, 90, 30).object().find<UiRect>()->fontScale =
        0.5f;
    SceneObject& gauge = uiObject(s, "NitroGauge", &screen, Anchor::Bottom, 0, -52, 240, 16);
    gauge.find<UiRect>()->color = 0x468CFFFF;
    r.nitroGauge = &gauge.add<Image>();
    hud.readouts = &r;

    // Stays on the screen object, so its timer runs while the banner is hidden.
    CheckpointBanner& banner = screen.add<CheckpointBanner>();
    SceneObject& panel = switchedOff(uiObject(s, "CheckpointBanner", &screen, Anchor::Top, 0, kBannerY, 300, 70));
    panel.find<UiRect>()->color = 0x141E32D0;
    banner.panel = &panel;
    banner.text = &uiLabel(s, "CheckpointBannerText", &panel, "", Anchor::Center, 0, 0, 280, 64);
    hud.checkpointBanner = &banner;
}

}  // namespace qr
