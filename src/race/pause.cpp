/*
 * Builds the chosen level when the scene is created, runs the race clock and the pause and menu
 * buttons, and ends the race when the clock runs out. Creation schedules functhree, which starts
 * the count-down at once or leaves that to CloseInstructions; FourSeconds then hands over control
 * of the vehicles. Meanwhile onFrame moves the clock unless the instructions are waiting or
 * outcome_ has been claimed. A run-out goes through Win or Lose to LoadSceneDravel, which opens
 * the Ending scene.
 */
#include "race/pause.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/sky_material.h"
#include "platform/store/key_store.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/control_layout.h"
#include "platform/vehicle/vehicle_controller.h"
#include "race/level_catalogue.h"
#include "race/race_standings.h"
#include "state/process_flags.h"
#include "state/racers.h"

namespace qr {

QR_DESCRIBE(Pause) {
    c.field("PauseSetting", &Pause::PauseSetting)
        .field("level", &Pause::level)
        .field("LoadingPanl", &Pause::LoadingPanl)
        .field("RMB", &Pause::RMB)
        .field("backgrndMusic", &Pause::backgrndMusic)
        .field("totalTime", &Pause::totalTime)
        .field("timer", &Pause::timer)
        .field("timeroff", &Pause::timeroff)
        .field("TimesText", &Pause::TimesText)
        .field("Ads", &Pause::Ads)
        .field("SkyboxNight", &Pause::SkyboxNight)
        .field("SkyboxSunny", &Pause::SkyboxSunny)
        .field("SkyboxRainy", &Pause::SkyboxRainy)
        .field("RainStart", &Pause::RainStart)
        .field("InstructionPanel", &Pause::InstructionPanel)
        .field("TransparentPanel", &Pause::TransparentPanel)
        .field("CounterPanel", &Pause::CounterPanel)
        .field("Quad1", &Pause::Quad1)
        .field("Quad2", &Pause::Quad2)
        .field("Quad3", &Pause::Quad3)
        .field("Quad4", &Pause::Quad4)
        .field("Quad5", &Pause::Quad5)
        .field("ModernEnvDay", &Pause::ModernEnvDay)
        .field("ModernEnvNight", &Pause::ModernEnvNight)
        .field("GreenEnvDay", &Pause::GreenEnvDay)
        .field("GreenEnvNight", &Pause::GreenEnvNight)
        .field("ModernTrackForward", &Pause::ModernTrackForward)
        .field("ModernTrackBackward", &Pause::ModernTrackBackward)
        .field("GreenTrackForward", &Pause::GreenTrackForward)
        .field("GreenTrackBackward", &Pause::GreenTrackBackward)
        .field("ModernTrackForwardMode", &Pause::ModernTrackForwardMode)
        .field("ModernTrackBackwardMode", &Pause::ModernTrackBackwardMode)
        .field("GreenTrackForwardMode", &Pause::GreenTrackForwardMode)
        .field("GreenTrackBackwardMode", &Pause::GreenTrackBackwardMode)
        .field("OppQuad1", &Pause::OppQuad1)
        .field("OppQuad2", &Pause::OppQuad2)
        .field("OppQuad3", &Pause::OppQuad3)
        .field("OppQuad4", &Pause::OppQuad4)
        .field("TotalOpponentsNumber", &Pause::TotalOpponentsNumber)
        .field("TotalOpponentstxt", &Pause::TotalOpponentstxt);
    // The schedule calls below use these strings, so a name changed here must be changed there
    // too, or the delayed step is no longer found.
    c.method("LevelStarter", &Pause::LevelStarter)
        .method("LevelDetails", &Pause::LevelDetails)
        .method("ControlerNumber", &Pause::ControlerNumber)
        .method("PauseBtn", &Pause::PauseBtn)
        .method("ResumeBtn", &Pause::ResumeBtn)
        .method("RestartBtn", &Pause::RestartBtn)
        .method("RestartTwoBtn", &Pause::RestartTwoBtn)
        .method("MenuBtn", &Pause::MenuBtn)
        .method("ControlGameply", &Pause::ControlGameply)
        .method("MirrorCamera", &Pause::MirrorCamera)
        .method("CloseInstructions", &Pause::CloseInstructions)
        .method("functhree", &Pause::functhree)
        .method("FourSeconds", &Pause::FourSeconds)
        .method("Win", &Pause::Win)
        .method("Lose", &Pause::Lose)
        .method("LoadSceneDravel", &Pause::LoadSceneDravel);
}

namespace {
// Scene links may be unset, so a null object is skipped.
void show(SceneObject* o, bool on = true) {
    if (o) o->setActive(on);
}
}  // namespace

void Pause::onCreate() {
    // Runs before anything else in the race reads the last race's keys, so that a race decided
    // before a checkpoint is not judged on an earlier race's place, time, drifts or nitro.
    resetLastRaceKeys();

    KeyStore& store = engine().store();
    engine().time().timeScale = 1;
    if (LoadingPanl) LoadingPanl->setEnabled(true);
    // The two settings work in opposite senses: a non-zero Sound value pauses the audio, while a
    // non-zero Music value switches the music on.
    engine().setAudioPaused(store.getInt("Sound") != 0);
    if (backgrndMusic) backgrndMusic->object().setActive(store.getInt("Music") != 0);
    // LevelStarter has to come before LevelDetails, which counts the opponents that the level has
    // made active.
    LevelStarter();
    LevelDetails();
    ControlerNumber(store.getInt("controlN"));
    schedule("functhree", kPanelsAt);
}

// A place of 0 cannot pass the later test for place 1, so a racer without a settled place does not
// count as the winner.
void Pause::resetLastRaceKeys() {
    KeyStore& store = engine().store();
    for (const RacerKeys& r : kRacerKeys) {
        store.setInt(r.positionKey, 0);
        store.setFloat(r.timeKey, 0.0f);
    }
    store.setInt(kSkidKey, 0);
    store.setInt(kNitroKey, 0);
}

// The array order has to follow the values of the row's track enum, because LevelStarter casts
// that enum to the list number: 2 selects GreenTrackForward. The entry index is range-checked
// here, but list is not, so callers must pass 0 to 3.
SceneObject* Pause::trackEntry(int list, int index) const {
    const std::array<const std::vector<SceneObject*>*, 4> lists{&ModernTrackForward, &ModernTrackBackward,
                                                                &GreenTrackForward, &GreenTrackBackward};
    const auto& entries = *lists[static_cast<size_t>(list)];
    if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
    return entries[static_cast<size_t>(index)];
}

void Pause::LevelStarter() {
    // A level number without a row leaves the scene's objects, field and clock as they were set
    // up.
    const LevelRow* row = levelRow(engine().store().getInt("LevelNumber"));
    if (!row) return;

    const std::array<SceneObject*, 4> environments{ModernEnvDay, ModernEnvNight, GreenEnvDay, GreenEnvNight};
    const std::array<SceneObject*, 4> companions{ModernTrackForwardMode, ModernTrackBackwardMode,
                                                 GreenTrackForwardMode, GreenTrackBackwardMode};
    show(environments[static_cast<size_t>(row->environment)]);
    engine().setRenderSky(row->sky == Sky::SkyboxNight ? SkyboxNight : SkyboxSunny);
    int list = static_cast<int>(row->track);
    show(companions[static_cast<size_t>(list)]);
    SceneObject* entry = trackEntry(list, row->entry);
    if (entry) entry->setActive(true);
    else engine().log().error("Track list " + std::to_string(list) + " has no entry " + std::to_string(row->entry) +
                              "; the level is built without its track.");

    // The first opponent rides in each kind of race. The other three are switched on or off
    // explicitly, so a one-against-one race also clears those that the scene had active.
    show(OppQuad1);
    bool fullField = row->kind != RaceKind::OneVsOne;
    show(OppQuad2, fullField);
    show(OppQuad3, fullField);
    show(OppQuad4, fullField);

    // A timed race starts from kTimedRaceSeconds and counts down; the others keep the scene's own
    // start value and direction.
    if (isTimed(row->kind)) {
        timeroff = true;
        totalTime = kTimedRaceSeconds;
    }
    // The tag search covers active objects, so it follows the switching on of environment and
    // track. Without an active finish there is no contact to end the race, which leaves that to
    // the clock.
    if (!hasFinishLine(row->kind))
        if (SceneObject* finish = scene().findActiveByTag("Finish")) finish->setActive(false);
}

// Adds to the field's present value, so a second call would count the racers twice. From 0, a full
// field gives 4 + 1 = 5 and a one-against-one race 1 + 1 = 2.
void Pause::LevelDetails() {
    for (SceneObject* opp : {OppQuad1, OppQuad2, OppQuad3, OppQuad4})
        if (opp && opp->activeInScene()) ++TotalOpponentsNumber;
    ++TotalOpponentsNumber;  // the player
    if (TotalOpponentstxt) TotalOpponentstxt->text = std::to_string(TotalOpponentsNumber);
}

// Saving and selecting in one place keeps the stored choice and the layout in use the same;
// onCreate sends the saved number through here as well.
void Pause::ControlerNumber(int i) {
    engine().store().setInt("controlN", i);
    if (RMB) RMB->select(i);
}

// The back key is handled before the clock test, so pausing also works while the instructions wait
// or after the race is decided.
void Pause::onFrame() {
    followBackKey();
    if (!clockRunning()) return;
    float step = engine().time().deltaTime;
    totalTime = timeroff ? totalTime - step : totalTime + step;
    UpdateLevelTimer(totalTime);
}

// A press pauses, and holds the pause for as long as the key is down; a press while the pause
// panel is up closes it and resumes.
void Pause::followBackKey() {
    // The choice between pausing and resuming is made on the first frame of a press and kept until
    // the next press. Otherwise the panel opened by that press would read as already open one
    // frame later, and holding the key would flip between the two.
    const bool held = engine().input().backHeld;
    const bool pressed = held && !backHeld_;
    backHeld_ = held;
    if (pressed) backResumes_ = PauseSetting && PauseSetting->activeInScene();
    if (!held) return;
    if (backResumes_) {
        if (!pressed) return;
        show(PauseSetting, false);
        ResumeBtn();
        return;
    }
    show(PauseSetting);
    engine().time().timeScale = kPausedTimeScale;
}

// The clock stands while the instructions hold the first race, and from the moment the race is
// decided: the finishing time or the run-out stays on screen.
bool Pause::clockRunning() const { return !waitingForPlayer_ && outcome_.decidedBy() == OutcomePath::None; }

// Empty until startCountdown has set the release time, and zero or negative once that moment has
// passed.
std::optional<double> Pause::countdownLeft() const {
    if (!releaseAt_) return std::nullopt;
    return *releaseAt_ - engine().time().gameTime;
}

// Rounding can lift the seconds to 60, which then carries into the minutes: 59.6 gives 0 minutes
// and 60 seconds, shown as 01:00, while 125.4 is shown as 02:05.
std::string Pause::formatClock(float t) {
    int minutes = static_cast<int>(std::floor(t / 60.0f));
    // nearbyint rounds half to even in the default rounding mode.
    int seconds = static_cast<int>(std::nearbyint(std::fmod(t, 60.0f)));
    if (seconds == 60) {
        ++minutes;
        seconds = 0;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

// Ads serves as a latch: once set, the run-out cannot schedule a second ending and the label keeps
// its last text.
void Pause::UpdateLevelTimer(float totalSeconds) {
    if (Ads) return;
    // Both limits are exclusive, so a countdown standing at exactly 0 still shows 00:00 and ends
    // on a later step.
    const bool runOut = timeroff ? totalTime < 0 : totalTime > kCountUpLimitSeconds;
    bool win = false;
    if (runOut) {
        Ads = true;
        outcome_.claim(OutcomePath::Clock);
        // Judged on the true order of this moment, which the results then show.
        settleUnfinishedPlaces(scene());
        // The place is read after the settling above has written it. Running out while counting up
        // leaves win false, so it leads to Lose even from first place.
        if (timeroff) win = engine().store().getInt("PlayerPosition") == 1;
        schedule(win ? "Win" : "Lose", kOutcomeDelay);
        show(TimesText);
        return;
    }
    if (timer) timer->text = formatClock(totalSeconds);
}

// The claim guards the payment: if the finish line holds the outcome, nothing is paid and no scene
// change is scheduled. Otherwise the results follow after a second kOutcomeDelay, behind the
// loading panel.
void Pause::Win() {
    if (!outcome_.claim(OutcomePath::Clock)) return;
    payRaceWin(engine().store());
    ProcessFlags::winlose = 1;
    if (LoadingPanl) LoadingPanl->setEnabled(true);
    schedule("LoadSceneDravel", kOutcomeDelay);
}

void Pause::Lose() {
    if (!outcome_.claim(OutcomePath::Clock)) return;
    ProcessFlags::winlose = 0;
    if (LoadingPanl) LoadingPanl->setEnabled(true);
    schedule("LoadSceneDravel", kOutcomeDelay);
}

// Time is set back to normal first, as the race may have been paused while this call was pending.
void Pause::LoadSceneDravel() {
    engine().time().timeScale = 1;
    engine().loadScene("Ending");
}

// The first race ever sets gameplaystart and stops at the instructions; later races go straight to
// the count-down. The flag is saved when the panel opens, so leaving before closing it still
// counts as seen.
void Pause::functhree() {
    if (LoadingPanl) LoadingPanl->setEnabled(false);
    KeyStore& store = engine().store();
    if (store.getInt("gameplaystart") != 0) {
        startCountdown();
    } else {
        store.setInt("gameplaystart", 1);
        waitingForPlayer_ = true;
        show(InstructionPanel);
        show(TransparentPanel);
    }
}

// The waiting flag is cleared on the first call, so a repeated tap cannot start a second
// count-down.
void Pause::CloseInstructions() {
    if (!waitingForPlayer_) return;
    waitingForPlayer_ = false;
    show(InstructionPanel, false);
    show(TransparentPanel, false);
    startCountdown();
}

// The count-down panel and a position badge for each racer taking part.
void Pause::startCountdown() {
    show(CounterPanel);
    show(Quad1);
    const std::array<SceneObject*, 4> opponents{OppQuad1, OppQuad2, OppQuad3, OppQuad4};
    const std::array<SceneObject*, 4> badges{Quad2, Quad3, Quad4, Quad5};
    for (size_t k = 0; k < opponents.size(); ++k) show(badges[k], opponents[k] && opponents[k]->activeInScene());
    // The displayed time left and the scheduled release share one constant; changing one alone
    // would let the count and the start drift apart.
    releaseAt_ = engine().time().gameTime + kCountdownSeconds;
    schedule("FourSeconds", kCountdownSeconds);
}

// Every racer leaves in the same frame: the active opponents and the player's quad bike.
void Pause::FourSeconds() {
    // Inactive opponents are passed over, and a vehicle without a controller is left alone.
    for (SceneObject* opp : {OppQuad1, OppQuad2, OppQuad3, OppQuad4}) {
        if (!opp || !opp->activeInScene()) continue;
        if (auto* vc = opp->find<VehicleController>()) vc->canBeControlled = true;
    }
    // The player's vehicle is found by tag at release time, so no link to the chosen quad is
    // needed.
    if (SceneObject* player = scene().findActiveByTag(kRacerKeys[0].tag))
        if (auto* vc = player->find<VehicleController>()) vc->canBeControlled = true;
}

void Pause::PauseBtn() { engine().time().timeScale = kPausedTimeScale; }
void Pause::ResumeBtn() { engine().time().timeScale = 1; }

void Pause::RestartBtn() {
    engine().time().timeScale = 1;
    engine().loadScene("Race");
}

void Pause::RestartTwoBtn() { RestartBtn(); }

void Pause::MenuBtn() {
    engine().time().timeScale = 1;
    engine().loadScene("Menu");
}

// Steps through layouts 0 to 3 and wraps, so 3 is followed by (3 + 1) % 4 = 0. A stored number
// outside that range makes the button do nothing.
void Pause::ControlGameply() {
    int current = engine().store().getInt("controlN");
    if (current < 0 || current > 3) return;
    ControlerNumber((current + 1) % 4);
}

void Pause::MirrorCamera() {
    engine().log().debug("B");
    if (auto* camera = scene().first<ChaseCamera>()) camera->lookBack = !camera->lookBack;
}

}  // namespace qr
