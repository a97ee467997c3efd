/*
 * Runs a race scene from loading to results: it builds the level from its catalogue row, holds the
 * start for instructions or a count-down, releases the racers, keeps the clock and handles
 * pausing. onCreate sets the scene up and schedules finishLoading, which leads to startCountdown
 * directly or through closeInstructions, and that schedules releaseRacers. The shared RaceState
 * carries the start time, the results and the claim on the outcome, so the clock here and the
 * finish line elsewhere cannot both decide a race. Once the clock has run out, a delayed win or
 * loss step leads on to the results scene.
 */
#include "race/race_controller.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/render/sky_material.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/control_layout.h"
#include "platform/vehicle/vehicle_controller.h"
#include "race/race_standings.h"
#include "state/keys.h"
#include "state/level_catalogue.h"
#include "state/session_flags.h"

namespace qr {

// Quad1 is the player's badge, so the numbers are offset: Quad2 and OppQuad1 both belong to
// opponents[0].
QR_DESCRIBE_AS(RaceController, "Pause") {
    c.field("PauseSetting", &RaceController::pausePanel)
        .field("level", &RaceController::levelObjects)
        .field("LoadingPanl", &RaceController::loadingPanel)
        .field("RMB", &RaceController::controlLayouts)
        .field("backgrndMusic", &RaceController::backgroundMusic)
        .field("totalTime", &RaceController::clockSeconds)
        .field("timer", &RaceController::clockLabel)
        .field("timeroff", &RaceController::countsDown)
        .field("TimesText", &RaceController::timeUpBanner)
        .field("Ads", &RaceController::raceOver)
        .field("SkyboxNight", &RaceController::nightSky)
        .field("SkyboxSunny", &RaceController::daySky)
        .field("SkyboxRainy", &RaceController::rainySky)
        .field("RainStart", &RaceController::rain)
        .field("InstructionPanel", &RaceController::instructionPanel)
        .field("TransparentPanel", &RaceController::instructionBackdrop)
        .field("CounterPanel", &RaceController::countdownPanel)
        .field("Quad1", &RaceController::playerBadge)
        .field("Quad2", &RaceController::opponents, 0, &RaceController::Opponent::badge)
        .field("Quad3", &RaceController::opponents, 1, &RaceController::Opponent::badge)
        .field("Quad4", &RaceController::opponents, 2, &RaceController::Opponent::badge)
        .field("Quad5", &RaceController::opponents, 3, &RaceController::Opponent::badge)
        .field("ModernEnvDay", &RaceController::modernDayEnvironment)
        .field("ModernEnvNight", &RaceController::modernNightEnvironment)
        .field("GreenEnvDay", &RaceController::greenDayEnvironment)
        .field("GreenEnvNight", &RaceController::greenNightEnvironment)
        .field("ModernTrackForward", &RaceController::modernForwardTracks)
        .field("ModernTrackBackward", &RaceController::modernBackwardTracks)
        .field("GreenTrackForward", &RaceController::greenForwardTracks)
        .field("GreenTrackBackward", &RaceController::greenBackwardTracks)
        .field("ModernTrackForwardMode", &RaceController::modernForwardCompanion)
        .field("ModernTrackBackwardMode", &RaceController::modernBackwardCompanion)
        .field("GreenTrackForwardMode", &RaceController::greenForwardCompanion)
        .field("GreenTrackBackwardMode", &RaceController::greenBackwardCompanion)
        .field("OppQuad1", &RaceController::opponents, 0, &RaceController::Opponent::bike)
        .field("OppQuad2", &RaceController::opponents, 1, &RaceController::Opponent::bike)
        .field("OppQuad3", &RaceController::opponents, 2, &RaceController::Opponent::bike)
        .field("OppQuad4", &RaceController::opponents, 3, &RaceController::Opponent::bike)
        .field("TotalOpponentsNumber", &RaceController::racersInRace)
        .field("TotalOpponentstxt", &RaceController::racerCountLabel);
    c.method("LevelStarter", &RaceController::buildLevel)
        .method("LevelDetails", &RaceController::countRacers)
        .method("ControlerNumber", &RaceController::setControlLayout)
        .method("PauseBtn", &RaceController::pause)
        .method("ResumeBtn", &RaceController::resume)
        .method("RestartBtn", &RaceController::restart)
        .method("RestartTwoBtn", &RaceController::restart)  // a second restart button's name
        .method("MenuBtn", &RaceController::backToMenu)
        .method("ControlGameply", &RaceController::nextControlLayout)
        .method("MirrorCamera", &RaceController::mirrorCamera)
        .method("CloseInstructions", &RaceController::closeInstructions)
        .method("functhree", &RaceController::finishLoading)
        .method("FourSeconds", &RaceController::releaseRacers)
        .method("Win", &RaceController::winOnClock)
        .method("Lose", &RaceController::loseOnClock)
        .method("LoadSceneDravel", &RaceController::showResults);
}

namespace {
void show(SceneObject* o, bool on = true) {
    if (o) o->setActive(on);
}
// Asks the scene rather than the level row, so the answer holds only after buildLevel has switched
// the opponents on or off.
bool takesPart(const RaceController::Opponent& opp) { return opp.bike && opp.bike->activeInScene(); }
}  // namespace

void RaceController::onCreate() {
    // Runs before anything else in the race reads the last race's keys, so that a race decided
    // before a checkpoint is not judged on an earlier race's place, time, drifts or nitro.
    resetLastRaceKeys();

    KeyStore& store = engine().store();
    // A race left from the pause panel may have had its time slowed.
    engine().time().timeScale = 1;
    if (loadingPanel) loadingPanel->setEnabled(true);
    engine().setAudioPaused(store.getInt(saved::kSoundMuted) != 0);
    if (backgroundMusic) backgroundMusic->object().setActive(store.getInt(saved::kMusicOn) != 0);
    buildLevel();
    // Needs buildLevel first, because it counts the opponents that are active.
    countRacers();
    setControlLayout(store.getInt(saved::kControlLayout));
    schedule<&RaceController::finishLoading>(kPanelsAt);
}

// Place and time go through recordPlace and recordTime with both the store and `state`, for each
// racer in the kRacerKeys order.
void RaceController::resetLastRaceKeys() {
    KeyStore& store = engine().store();
    for (size_t k = 0; k < kRacerKeys.size(); ++k) {
        recordPlace(store, &state, k, 0);
        recordTime(store, &state, k, 0.0f);
    }
    store.setInt(saved::kDrifts, 0);
    store.setInt(saved::kNitroBursts, 0);
}

// `list` follows the numbering of the row's track value: modern forward, modern backward, green
// forward, green backward. Null means the index is out of range or the slot is empty.
SceneObject* RaceController::trackEntry(int list, int index) const {
    const std::array<const std::vector<SceneObject*>*, 4> lists{&modernForwardTracks, &modernBackwardTracks,
                                                                &greenForwardTracks, &greenBackwardTracks};
    const auto& entries = *lists[static_cast<size_t>(list)];
    if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
    return entries[static_cast<size_t>(index)];
}

void RaceController::buildLevel() {
    const LevelRow* row = levelRow(state.level);
    // An unknown level changes nothing, so the scene keeps the objects and clock it was set up
    // with.
    if (!row) return;

    // Both arrays are indexed by the catalogue's enum values, so their order must match the order
    // of those enums.
    const std::array<SceneObject*, 4> environments{modernDayEnvironment, modernNightEnvironment, greenDayEnvironment,
                                                   greenNightEnvironment};
    const std::array<SceneObject*, 4> companions{modernForwardCompanion, modernBackwardCompanion, greenForwardCompanion,
                                                 greenBackwardCompanion};
    show(environments[static_cast<size_t>(row->environment)]);
    // Every sky other than SkyboxNight gets the day sky.
    engine().setRenderSky(row->sky == Sky::SkyboxNight ? nightSky : daySky);
    int list = static_cast<int>(row->track);
    show(companions[static_cast<size_t>(list)]);
    SceneObject* entry = trackEntry(list, row->entry);
    if (entry) entry->setActive(true);
    else
        engine().log().error("Track list " + std::to_string(list) + " has no entry " + std::to_string(row->entry) +
                             "; the level is built without its track.");

    // A one-against-one race takes the first opponent only.
    const bool fullField = row->kind != RaceKind::OneVsOne;
    // The others are switched off explicitly, so an opponent active in the scene does not slip
    // into a one-against-one race.
    for (size_t k = 0; k < opponents.size(); ++k) show(opponents[k].bike, k == 0 || fullField);

    // A timed kind overrides the clock settings made in the scene.
    if (isTimed(row->kind)) {
        countsDown = true;
        clockSeconds = kTimedRaceSeconds;
    }
    // Without its gate the race cannot be ended by a finish contact, which leaves the decision to
    // the clock.
    if (!hasFinishLine(row->kind))
        if (SceneObject* finish = scene().findActiveByTag(tags::kFinish)) finish->setActive(false);
}

// Adds to racersInRace instead of setting it, so it is meant to run once per scene. Starting from
// 0, four active opponents give 5.
void RaceController::countRacers() {
    for (const Opponent& opp : opponents)
        if (takesPart(opp)) ++racersInRace;
    ++racersInRace;  // the player
    if (racerCountLabel) racerCountLabel->text = std::to_string(racersInRace);
}

// Saves the choice as well as applying it, so the next race starts with the same layout.
void RaceController::setControlLayout(int i) {
    engine().store().setInt(saved::kControlLayout, i);
    if (controlLayouts) controlLayouts->select(i);
}

void RaceController::onFrame() {
    // Comes before the inPlay test, so the key also works while the instructions are up and after
    // the race is decided.
    followBackKey();
    if (!inPlay()) return;
    float step = engine().time().deltaTime;
    clockSeconds = countsDown ? clockSeconds - step : clockSeconds + step;
    updateClock(clockSeconds);
}

// A press pauses, and holds the pause for as long as the key is down; a press while the pause
// panel is up closes it and resumes.
void RaceController::followBackKey() {
    const bool held = engine().input().backHeld;
    const bool pressed = held && !backHeld_;
    backHeld_ = held;
    // Decided at the press and kept for the whole hold. If it were asked again each frame, the
    // press that closes the panel would find it closed on the next frame and pause once more.
    if (pressed) backResumes_ = pausePanel && pausePanel->activeInScene();
    if (!held) return;
    if (backResumes_) {
        if (pressed) resumeWithoutPanel();
        return;
    }
    // Repeated on each frame of the hold, which only sets the same values again.
    pauseWithPanel();
}

// The clock stands while the instructions hold the first race, and from the moment the race is
// decided: the finishing time or the run-out stays on screen.
bool RaceController::inPlay() const { return !state.holdingStart && !state.decided(); }

// Uses game time, the clock startCountdown sets releaseAt by.
std::optional<double> RaceController::countdownLeft() const { return state.countdownLeft(engine().time().gameTime); }

// Seconds are rounded, not cut off: 75.6 shows as 01:16.
std::string RaceController::formatClock(float t) {
    int minutes = static_cast<int>(std::floor(t / 60.0f));
    // nearbyint rounds half to even in the default rounding mode.
    int seconds = static_cast<int>(std::nearbyint(std::fmod(t, 60.0f)));
    // Carries a rounded-up minute: 119.7 gives 1 minute and 60 seconds, which becomes 02:00
    // instead of 01:60.
    if (seconds == 60) {
        ++minutes;
        seconds = 0;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void RaceController::updateClock(float totalSeconds) {
    // The run-out is handled once; later calls neither schedule another outcome nor touch the
    // label.
    if (raceOver) return;
    // Counting down ends below 0, so exactly 0 is still in play; counting up ends above its limit.
    const bool runOut = countsDown ? clockSeconds < 0 : clockSeconds > kCountUpLimitSeconds;
    bool win = false;
    if (runOut) {
        raceOver = true;
        // Claimed at the run-out rather than after the delay, so a finish contact during the wait
        // finds the race already decided.
        state.outcome.claim(OutcomePath::Clock);
        // Judged on the true order of this moment, which the results then show.
        settleUnfinishedPlaces(scene(), &state);
        // Only a count-down can be won on the clock, and only from first place; a count-up that
        // passes its limit is lost whatever the place.
        if (countsDown) win = state.results[0].place == 1;
        if (win) schedule<&RaceController::winOnClock>(kOutcomeDelay);
        else
            schedule<&RaceController::loseOnClock>(kOutcomeDelay);
        show(timeUpBanner);
        return;
    }
    if (clockLabel) clockLabel->text = formatClock(totalSeconds);
}

void RaceController::winOnClock() {
    // Passes for the claim made at the run-out, and stops here if the finish line holds the
    // outcome, so the win is not paid twice.
    if (!state.outcome.claim(OutcomePath::Clock)) return;
    payWin(engine(), state);
    sessionFlags(engine()).lastRaceOutcome = 1;
    if (loadingPanel) loadingPanel->setEnabled(true);
    // The results therefore come two delays after the run-out: one under the time-up banner, one
    // under the loading panel.
    schedule<&RaceController::showResults>(kOutcomeDelay);
}

// Takes the same steps as winOnClock but pays nothing.
void RaceController::loseOnClock() {
    if (!state.outcome.claim(OutcomePath::Clock)) return;
    sessionFlags(engine()).lastRaceOutcome = 0;
    if (loadingPanel) loadingPanel->setEnabled(true);
    schedule<&RaceController::showResults>(kOutcomeDelay);
}

void RaceController::showResults() {
    // The player may have paused during the wait, and the next scene should not start slowed.
    engine().time().timeScale = 1;
    engine().loadScene("Ending");
}

// The first race on this store stops at the instructions and waits for closeInstructions; later
// ones go straight to the count-down.
void RaceController::finishLoading() {
    if (loadingPanel) loadingPanel->setEnabled(false);
    KeyStore& store = engine().store();
    if (store.getInt(saved::kInstructionsSeen) != 0) {
        startCountdown();
    } else {
        // Marked as seen when shown, not when closed, so leaving the race at this point does not
        // bring them back.
        store.setInt(saved::kInstructionsSeen, 1);
        state.holdingStart = true;
        show(instructionPanel);
        show(instructionBackdrop);
    }
}

void RaceController::closeInstructions() {
    // A second close would otherwise start another count-down and move releaseAt.
    if (!state.holdingStart) return;
    state.holdingStart = false;
    show(instructionPanel, false);
    show(instructionBackdrop, false);
    startCountdown();
}

// The count-down panel and a position badge for each racer taking part.
void RaceController::startCountdown() {
    show(countdownPanel);
    show(playerBadge);
    for (const Opponent& opp : opponents) show(opp.badge, takesPart(opp));
    // The shown count-down and the scheduled release use the same length, so they reach GO
    // together. GhostRider takes its start from this state as well.
    state.releaseAt = engine().time().gameTime + kCountdownSeconds;
    schedule<&RaceController::releaseRacers>(kCountdownSeconds);
}

// Every racer leaves in the same frame: the active opponents and the player's quad bike.
void RaceController::releaseRacers() {
    for (const Opponent& opp : opponents) {
        // Skips opponents the level left out, and those without a bike.
        if (!takesPart(opp)) continue;
        if (auto* vc = opp.bike->find<VehicleController>()) vc->canBeControlled = true;
    }
    // Found by tag because PlayerSpawn switches on one of several bikes, and only the active one
    // should be released.
    if (SceneObject* player = scene().findActiveByTag(kRacerKeys[0].tag))
        if (auto* vc = player->find<VehicleController>()) vc->canBeControlled = true;
}

// Sets both the engine's pause flag and the time scale; resume has to undo both.
void RaceController::pause() {
    engine().setPaused(true);
    engine().time().timeScale = kPausedTimeScale;
}

void RaceController::resume() {
    engine().setPaused(false);
    engine().time().timeScale = 1;
}

void RaceController::pauseWithPanel() {
    show(pausePanel);
    pause();
}

void RaceController::resumeWithoutPanel() {
    show(pausePanel, false);
    resume();
}

void RaceController::restart() {
    // Restart is reached from the pause panel, where time is slowed.
    engine().time().timeScale = 1;
    engine().loadScene("Race");
}

void RaceController::backToMenu() {
    engine().time().timeScale = 1;
    engine().loadScene("Menu");
}

void RaceController::nextControlLayout() {
    int current = engine().store().getInt(saved::kControlLayout);
    // Cycles 0, 1, 2, 3 and back to 0; a saved value outside that range is left alone.
    if (current < 0 || current > 3) return;
    setControlLayout((current + 1) % 4);
}

void RaceController::mirrorCamera() {
    engine().log().debug("B");
    // Each call flips the view, so a second one looks forward again.
    if (auto* camera = scene().first<ChaseCamera>()) camera->lookBack = !camera->lookBack;
}

}  // namespace qr
