// The "Race" scene: every environment, sky, track entry and racer of the game, with the race
// controller and the race screen. Start-up switches on what the level needs.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/render/bike_look.h"
#include "platform/render/sky_material.h"
#include "platform/ui/modal_layer.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/control_layout.h"
#include "platform/vehicle/vehicle_controller.h"
#include "race/best_run.h"
#include "race/ghost_recorder.h"
#include "race/ghost_rider.h"
#include "race/instruction_keys.h"
#include "race/live_standings.h"
#include "race/opponent_pace.h"
#include "race/player.h"
#include "race/race_controller.h"
#include "race/race_controls.h"
#include "race/race_counters.h"
#include "race/race_minimap.h"
#include "race/race_readouts.h"
#include "race/timed_switch_off.h"
#include "race/waypoint_tracker.h"
#include "scenes/quad_bike.h"
#include "scenes/race_scene.h"
#include "scenes/scene_building.h"
#include "scenes/scenes.h"
#include "scenes/tracks/track_layout.h"
#include "state/bike_table.h"
#include "state/keys.h"
#include "state/opponent_skill.h"

namespace qr {

namespace {

// What the racers' obstacle probes look at, and how often: other bikes and the barriers, with the
// trigger layers kept because a gate or a coin in front of a wall hides it; never the ground. Ten
// looks a second: between two, a bike at full speed covers a fifth of the probe's 20 m reach.
constexpr uint32_t kProbeLayers = (1u << TrackLayers::kVehicle) | (1u << TrackLayers::kBarrier) |
                                  (1u << TrackLayers::kCheckpoint) | (1u << TrackLayers::kPickup);
constexpr int kProbeEverySteps = 5;

// A racer's tracker with its probe set up; racers take turns at probing.
WaypointTracker& addTracker(SceneObject& bike, int racer) {
    WaypointTracker& tracker = bike.add<WaypointTracker>();
    tracker.obstacleLayers = kProbeLayers;
    tracker.probeEvery = kProbeEverySteps;
    tracker.probeOffset = racer % kProbeEverySteps;
    return tracker;
}

constexpr std::array<const char*, 4> kTrackListNames{"ModernTrackForward", "ModernTrackBackward", "GreenTrackForward",
                                                     "GreenTrackBackward"};

void buildSkies(Scene& s, RaceController& race) {
    SceneObject& skies = s.create("Skies");
    race.daySky = &s.create("SkyboxSunny", &skies).add<SkyMaterial>();
    SkyMaterial& night = s.create("SkyboxNight", &skies).add<SkyMaterial>();
    night.zenith = {0.01f, 0.02f, 0.08f};
    night.horizon = {0.08f, 0.1f, 0.2f};
    night.night = true;
    race.nightSky = &night;
    SkyMaterial& rainy = s.create("SkyboxRainy", &skies).add<SkyMaterial>();
    rainy.zenith = {0.35f, 0.38f, 0.42f};
    rainy.horizon = {0.55f, 0.57f, 0.6f};
    rainy.rain = true;
    race.rainySky = &rainy;
    race.rain = &switchedOff(s.create("RainStart"));
}

void buildEnvironments(Scene& s, RaceController& race) {
    race.modernDayEnvironment = &switchedOff(s.create("ModernEnvDay"));
    race.modernNightEnvironment = &switchedOff(s.create("ModernEnvNight"));
    race.greenDayEnvironment = &switchedOff(s.create("GreenEnvDay"));
    race.greenNightEnvironment = &switchedOff(s.create("GreenEnvNight"));
}

// The player's five quad bikes, in the order of the vehicle shop; the spawn point of the active
// track switches one on.
std::vector<SceneObject*> buildPlayerQuads(Scene& s, RaceController& race, const RaceHud& hud) {
    std::vector<SceneObject*> quads;
    for (int i = 0; i < kPlayerQuadCount; ++i) {
        SceneObject& q = switchedOff(s.create("PlayerQuad" + std::to_string(i + 1)));
        q.setTag(tags::kPlayer);
        // Held at the grid with the opponents until the count-down ends.
        buildQuadBike(q, playerBike(i), BikeRole::Player).controller->canBeControlled = false;
        addTracker(q, 0);
        Player& p = q.add<Player>();
        p.camera = hud.camera;
        p.winBanner = hud.winBanner;
        p.loseBanner = hud.loseBanner;
        p.coinSound = hud.coinSound;
        p.race = &race.state;
        q.add<RaceCounters>();
        quads.push_back(&q);
    }
    return quads;
}

// Opponents share one bike; each gets a body colour of its own so the standings can be told apart.
constexpr std::array<Vec3, 4> kOpponentColours{
    {{0.1f, 0.35f, 0.85f}, {0.15f, 0.7f, 0.2f}, {0.95f, 0.75f, 0.1f}, {0.6f, 0.2f, 0.75f}}};

void buildOpponents(Scene& s, RaceController& race) {
    for (int k = 0; k < 4; ++k) {
        SceneObject& o = s.create("OppQuad" + std::to_string(k + 1));
        o.setTag(tags::kOpponents[k]);
        // Held at the grid (by the bike builder) until the race controller releases them.
        buildQuadBike(o, opponentBike(), BikeRole::Opponent, nullptr, opponentSkill(race.state.level, k));
        o.find<BikeLook>()->look.bodyColour = kOpponentColours[static_cast<size_t>(k)];
        addTracker(o, k + 1);
        race.opponents[static_cast<size_t>(k)].bike = &o;
    }
}

void buildTrackLists(Scene& s, RaceController& race, const std::vector<SceneObject*>& playerQuads, const RaceHud& hud) {
    std::array<std::vector<SceneObject*>*, 4> lists{&race.modernForwardTracks, &race.modernBackwardTracks,
                                                    &race.greenForwardTracks, &race.greenBackwardTracks};
    std::array<SceneObject**, 4> companions{&race.modernForwardCompanion, &race.modernBackwardCompanion,
                                            &race.greenForwardCompanion, &race.greenBackwardCompanion};
    for (int list = 0; list < 4; ++list) {
        std::string name = kTrackListNames[static_cast<size_t>(list)];
        *companions[static_cast<size_t>(list)] = &switchedOff(s.create(name + "Mode"));
        for (int entry = 0; entry < kTracksPerListInScene; ++entry) {
            SceneObject& e = switchedOff(s.create(name + std::to_string(entry)));
            TrackEntryRefs refs{static_cast<TrackList>(list), entry, &race, playerQuads, hud};
            fillTrackEntry(s, e, refs);
            lists[static_cast<size_t>(list)]->push_back(&e);
        }
    }
}

// The clock and the racer count along the top.
void buildRaceClock(Scene& s, SceneObject& screen, RaceController& race) {
    race.clockLabel = &uiLabel(s, "timer", &screen, "00:00", Anchor::Top, 0, 40, 200, 56);
    race.racerCountLabel = &uiLabel(s, "TotalOpponentstxt", &screen, "0", Anchor::TopLeft, 140, 40, 80, 48);
    uiLabel(s, "RacersCaption", &screen, "Racers", Anchor::TopLeft, 60, 40, 100, 48);
}

// Position badges of the five racers, one row each; shown with the count-down.
constexpr float kBadgeTop = 40, kBadgeStep = 52;
void buildPositionBadges(Scene& s, SceneObject& screen, RaceController& race, RaceHud& hud) {
    const std::array<const char*, 5> captions{"You", "Opponent 1", "Opponent 2", "Opponent 3", "Opponent 4"};
    // What a narrow window has room for.
    const std::array<const char*, 5> shortCaptions{"You", "Opp 1", "Opp 2", "Opp 3", "Opp 4"};
    for (int i = 0; i < 5; ++i) {
        SceneObject& badge = switchedOff(uiObject(s, "Quad" + std::to_string(i + 1), &screen, Anchor::TopRight, -90,
                                                  kBadgeTop + kBadgeStep * static_cast<float>(i), 160, 48));
        hud.positionBadges[static_cast<size_t>(i)] = badge.find<UiRect>();
        // The racer's colour, as its dot on the minimap and the lap bar shows it.
        SceneObject& swatch = uiObject(s, "PositionColour" + std::to_string(i + 1), &badge, Anchor::Left, 8, 0, 10, 10);
        swatch.find<UiRect>()->color = kRacerDotColours[static_cast<size_t>(i)];
        swatch.add<Image>().look = "dot";
        hud.positionLabels[static_cast<size_t>(i)] =
            &uiLabel(s, "Position" + std::to_string(i + 1), &badge, "-", Anchor::Left, 24, 0, 36, 44);
        uiLabel(s, "PositionName" + std::to_string(i + 1), &badge, captions[static_cast<size_t>(i)], Anchor::Right, -60,
                0, 110, 44)
            .shortText = shortCaptions[static_cast<size_t>(i)];
        (i == 0 ? race.playerBadge : race.opponents[static_cast<size_t>(i - 1)].badge) = &badge;
    }
}

// The pause, control-layout and mirror buttons and the on-screen controls. The pause button is
// bound with the pause panel it opens (buildPausePanel).
Button& buildRaceButtons(Scene& s, SceneObject& screen, RaceController& race, RaceControls& controls) {
    // Stacked far enough apart that, grown to the smallest size a finger is given on a phone
    // (44 CSS px on a 390 px high screen, 81 units), they still do not overlap.
    Button& pauseButton = uiButton(s, "PauseButton", &screen, "II", Anchor::TopLeft, 50, 106, 72, 72);
    controls.pauseButton = &pauseButton.object();
    Button& layoutButton = uiButton(s, "ControlButton", &screen, "Controls", Anchor::TopLeft, 90, 190, 150, 64);
    layoutButton.bind(race, "ControlGameply");
    controls.layoutButton = &layoutButton.object();
    Button& mirror = uiButton(s, "MirrorButton", &screen, "Mirror", Anchor::TopLeft, 90, 276, 150, 64);
    mirror.bind(race, "MirrorCamera");
    controls.mirrorButton = &mirror.object();

    SceneObject& layouts = s.create("RMB", &screen);
    race.controlLayouts = &layouts.add<ControlLayoutSelector>();
    return pauseButton;
}

// The pause panel and the buttons that open and close it.
void buildPausePanel(Scene& s, SceneObject& screen, RaceController& race, RaceControls& controls, Button& pauseButton) {
    SceneObject& panel = switchedOff(uiObject(s, "PauseSetting", &screen, Anchor::Center, 0, 0, 520, 420));
    race.pausePanel = &panel;
    uiLabel(s, "PausedTitle", &panel, "Paused", Anchor::Top, 0, 50, 300, 60);
    pauseButton.also([&race] { race.pauseWithPanel(); });
    Button& resume = uiButton(s, "ResumeButton", &panel, "Resume", Anchor::Center, 0, -40, 300, 72);
    resume.also([&race] { race.resumeWithoutPanel(); });
    controls.resumeButton = &resume.object();
    panel.add<ModalLayer>().backButton = &resume;
    Button& restart = uiButton(s, "RestartButton", &panel, "Restart", Anchor::Center, 0, 50, 300, 72);
    restart.bind(race, "RestartBtn");
    controls.restartButton = &restart.object();
    Button& menu = uiButton(s, "MenuButton", &panel, "Menu", Anchor::Center, 0, 140, 300, 72);
    menu.bind(race, "MenuBtn");
    controls.menuButton = &menu.object();
}

constexpr unsigned kCountdownPanelColour = 0x14182a59;  // the panels' blue at a third

// The count-down panel, and the live read-outs that show in it and around the screen.
void buildCountdown(Scene& s, SceneObject& screen, RaceController& race, RaceHud& hud) {
    // Hides itself once the opponents are released.
    // Small, high and see-through: the grid stays in sight behind it.
    SceneObject& counter = switchedOff(uiObject(s, "CounterPanel", &screen, Anchor::Center, 0, -125, 220, 84));
    counter.find<UiRect>()->color = kCountdownPanelColour;
    Label& counterText = uiLabel(s, "CounterText", &counter, "Get ready", Anchor::Center, 0, 0, 220, 72);
    // Up through the count-down and a moment of "GO!" after it.
    counter.add<TimedSwitchOff>().seconds = 5;
    race.countdownPanel = &counter;
    buildRaceReadouts(s, screen, race, counterText, hud);
}

// First race ever: the instructions, closed by the player.
void buildInstructions(Scene& s, SceneObject& screen, RaceController& race, RaceControls& controls) {
    SceneObject& backdrop = switchedOff(uiObject(s, "TransparentPanel", &screen, Anchor::Center, 0, 0, 1280, 720));
    race.instructionBackdrop = &backdrop;
    SceneObject& instructions = switchedOff(uiObject(s, "InstructionPanel", &screen, Anchor::Center, 0, 0, 760, 460));
    race.instructionPanel = &instructions;
    instructions.add<ModalLayer>();  // the race waits for its start button
    // The text names the bound keys when the panel comes up.
    instructions.add<InstructionKeys>().text =
        &uiLabel(s, "InstructionText", &instructions, "", Anchor::Center, 0, -50, 700, 200);
    Button& start = uiButton(s, "InstructionCloseButton", &instructions, "Start", Anchor::Bottom, 0, -60, 260, 72);
    controls.instructionCloseButton = &start.object();
    start.bind(race, "CloseInstructions");
}

// What decided the race: the clock's run-out, a win or a loss at the line.
void buildOutcomeBanners(Scene& s, SceneObject& screen, RaceController& race, RaceHud& hud) {
    race.timeUpBanner =
        &switchedOff(uiLabel(s, "TimesText", &screen, "Time up!", Anchor::Center, 0, -120, 520, 100).object());
    hud.winBanner = &switchedOff(uiLabel(s, "WinTxt", &screen, "You win!", Anchor::Center, 0, -120, 520, 100).object());
    hud.loseBanner =
        &switchedOff(uiLabel(s, "FailTxt", &screen, "You lose", Anchor::Center, 0, -120, 520, 100).object());
}

// Over the whole screen while the race starts and after it ends.
void buildLoadingPanel(Scene& s, RaceController& race) {
    SceneObject& loading = uiObject(s, "LoadingPanl", nullptr, Anchor::Center, 0, 0, 1280, 720);
    loading.find<UiRect>()->color = kLoadingBackdrop;
    Canvas& loadingCanvas = loading.add<Canvas>();
    loadingCanvas.order = 10;
    loadingCanvas.setEnabled(false);
    uiLabel(s, "LoadingText", &loading, "Loading...", Anchor::Center, 0, 0, 400, 80);
    race.loadingPanel = &loadingCanvas;
}

void buildRaceSounds(Scene& s, RaceController& race, RaceHud& hud) {
    SceneObject& music = s.create("backgrndMusic");
    AudioSource& musicSource = music.add<AudioSource>();
    musicSource.clip = "music";
    musicSource.loop = true;
    musicSource.playOnEnable = true;
    race.backgroundMusic = &musicSource;

    SceneObject& coin = s.create("CoinAud");
    hud.coinSound = &coin.add<AudioSource>();
    hud.coinSound->clip = "coin";
}

void buildChaseCamera(Scene& s, RaceHud& hud) {
    SceneObject& camera = s.create("PlayerCamera");
    hud.camera = &camera.add<ChaseCamera>();
    hud.camera->targetTag = tags::kPlayer;
    hud.camera->obstacleLayers = (1u << TrackLayers::kGround) | (1u << TrackLayers::kBarrier);
}

RaceHud buildRaceScreen(Scene& s, RaceController& race) {
    RaceHud hud;
    SceneObject& screen = uiObject(s, "RaceScreen", nullptr, Anchor::Center, 0, 0, 1280, 720);
    hud.screen = &screen;
    buildRaceClock(s, screen, race);
    buildPositionBadges(s, screen, race, hud);
    RaceControls& controls = screen.add<RaceControls>();
    Button& pauseButton = buildRaceButtons(s, screen, race, controls);
    buildPausePanel(s, screen, race, controls, pauseButton);
    buildCountdown(s, screen, race, hud);
    buildInstructions(s, screen, race, controls);
    buildOutcomeBanners(s, screen, race, hud);
    buildLoadingPanel(s, race);
    buildRaceSounds(s, race, hud);
    buildChaseCamera(s, hud);
    return hud;
}

// The live standings follow the quad bike the spawn point will switch on.
void buildStandings(Scene& s, RaceController& race, const std::vector<SceneObject*>& playerQuads, const RaceHud& hud) {
    int chosen = race.state.playerBike;
    if (chosen < 0 || chosen >= static_cast<int>(playerQuads.size())) chosen = 0;
    LiveStandings& p = s.create("Standings").add<LiveStandings>();
    for (size_t r = 0; r < p.racers.size(); ++r) {
        LiveStandings::Racer& racer = p.racers[r];
        SceneObject* bike = r == 0 ? playerQuads[static_cast<size_t>(chosen)] : race.opponents[r - 1].bike;
        racer.tracker = bike->find<WaypointTracker>();
        racer.place = r == 0 ? 5 : static_cast<int>(r);  // the grid's order before the first frame
        racer.placeLabel = hud.positionLabels[r];
        racer.badge = hud.positionBadges[r];
    }
    p.firstRowY = kBadgeTop;
    p.rowStep = kBadgeStep;
    if (hud.readouts) hud.readouts->standings = &p;
}

// Opponents trailing the quad bike the spawn point will switch on push to catch up.
void buildOpponentPace(Scene& s, RaceController& race, const std::vector<SceneObject*>& playerQuads) {
    const int chosen = std::clamp(race.state.playerBike, 0, static_cast<int>(playerQuads.size()) - 1);
    OpponentPace& pace = s.create("OpponentPace").add<OpponentPace>();
    pace.player = playerQuads[static_cast<size_t>(chosen)]->find<WaypointTracker>();
    for (const RaceController::Opponent& opp : race.opponents)
        pace.opponents.push_back(opp.bike->find<WaypointTracker>());
}

// The see-through bike that rides a recorded run; it has no body, collider or tag.
GhostRider& buildGhost(Scene& s, const RaceController& race, const RaceHud& hud) {
    GhostRider& rider = s.create("GhostRider").add<GhostRider>();
    rider.race = &race.state;
    SceneObject& bike = switchedOff(s.create("Ghost"));
    BikeLook& look = bike.add<BikeLook>();
    look.opacity = 0.4f;
    look.look.bodyColour = {0.75f, 0.88f, 1.0f};
    look.look.seatColour = {0.6f, 0.7f, 0.85f};
    look.look.wheelColour = {0.5f, 0.55f, 0.65f};
    rider.bike = &bike;
    rider.caption = hud.ghostCaption;
    if (hud.readouts) hud.readouts->ghost = &rider;
    return rider;
}

// Under the position badges, left of the touch controls' nitro button: the track from above
// with everyone on it.
void buildMinimap(Scene& s, const RaceHud& hud, LiveStandings& standings, GhostRider& ghost) {
    constexpr float kSide = 150;
    constexpr size_t kRoadDots = 56;
    // Switched on: the map hides itself below its quality.
    SceneObject& map = uiObject(s, "Minimap", hud.screen, Anchor::TopRight, -265, 290 + kSide * 0.5f, kSide, kSide);
    map.find<UiRect>()->color = 0x141E3290;
    RaceMinimap& m = map.add<RaceMinimap>();
    m.map = map.find<UiRect>();
    m.standings = &standings;
    m.ghost = &ghost;
    auto dot = [&](const std::string& name, float size, unsigned colour, const char* look) {
        SceneObject& o = switchedOff(uiObject(s, name, &map, Anchor::Center, 0, 0, size, size));
        o.find<UiRect>()->color = colour;
        o.add<Image>().look = look;
        return o.find<UiRect>();
    };
    for (size_t i = 0; i < kRoadDots; ++i)
        m.roadDots.push_back(dot("MinimapRoad" + std::to_string(i + 1), 5, 0xB4BECCB0, "dot"));
    // Opponents first, so that the player's dot is drawn over theirs.
    for (size_t k = m.racerDots.size(); k-- > 0;)
        m.racerDots[k] =
            dot("MinimapRacer" + std::to_string(k + 1), k == 0 ? 13.0f : 10.0f, kRacerDotColours[k], "dot");
    m.ghostDot = dot("MinimapGhost", 13, kGhostColour, "ring");
}

}  // namespace

void buildRaceScene(Scene& s) {
    // The controller comes first: its start-up builds the level before anything else starts.
    SceneObject& controller = s.create("RaceController");
    RaceController& race = controller.add<RaceController>();
    race.state = startingRaceState(s.engine());
    controller.add<BestRun>().race = &race.state;
    controller.add<GhostRecorder>().race = &race.state;

    RaceHud hud = buildRaceScreen(s, race);
    buildSkies(s, race);
    buildEnvironments(s, race);
    std::vector<SceneObject*> playerQuads = buildPlayerQuads(s, race, hud);
    buildOpponents(s, race);
    buildTrackLists(s, race, playerQuads, hud);
    buildStandings(s, race, playerQuads, hud);
    buildOpponentPace(s, race, playerQuads);
    GhostRider& ghost = buildGhost(s, race, hud);
    buildMinimap(s, hud, *s.first<LiveStandings>(), ghost);
}

}  // namespace qr
