#include "race/race_controller.h"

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
#include "state/racers.h"
#include "state/session_flags.h"

namespace qr {

QR_DESCRIBE_AS(RaceController, "Pause") {
    c.field("PauseSetting", &RaceController::pausePanel)
        .field("level", &RaceController::level)
        .field("LoadingPanl", &RaceController::loadingPanel)
        .field("RMB", &RaceController::controlLayouts)
        .field("backgrndMusic", &RaceController::backgroundMusic)
        .field("totalTime", &RaceController::totalTime)
        .field("timer", &RaceController::timer)
        .field("timeroff", &RaceController::countsDown)
        .field("TimesText", &RaceController::TimesText)
        .field("Ads", &RaceController::raceOver)
        .field("SkyboxNight", &RaceController::SkyboxNight)
        .field("SkyboxSunny", &RaceController::SkyboxSunny)
        .field("SkyboxRainy", &RaceController::SkyboxRainy)
        .field("RainStart", &RaceController::RainStart)
        .field("InstructionPanel", &RaceController::InstructionPanel)
        .field("TransparentPanel", &RaceController::TransparentPanel)
        .field("CounterPanel", &RaceController::CounterPanel)
        .field("Quad1", &RaceController::Quad1)
        .field("Quad2", &RaceController::Quad2)
        .field("Quad3", &RaceController::Quad3)
        .field("Quad4", &RaceController::Quad4)
        .field("Quad5", &RaceController::Quad5)
        .field("ModernEnvDay", &RaceController::ModernEnvDay)
        .field("ModernEnvNight", &RaceController::ModernEnvNight)
        .field("GreenEnvDay", &RaceController::GreenEnvDay)
        .field("GreenEnvNight", &RaceController::GreenEnvNight)
        .field("ModernTrackForward", &RaceController::ModernTrackForward)
        .field("ModernTrackBackward", &RaceController::ModernTrackBackward)
        .field("GreenTrackForward", &RaceController::GreenTrackForward)
        .field("GreenTrackBackward", &RaceController::GreenTrackBackward)
        .field("ModernTrackForwardMode", &RaceController::ModernTrackForwardMode)
        .field("ModernTrackBackwardMode", &RaceController::ModernTrackBackwardMode)
        .field("GreenTrackForwardMode", &RaceController::GreenTrackForwardMode)
        .field("GreenTrackBackwardMode", &RaceController::GreenTrackBackwardMode)
        .field("OppQuad1", &RaceController::OppQuad1)
        .field("OppQuad2", &RaceController::OppQuad2)
        .field("OppQuad3", &RaceController::OppQuad3)
        .field("OppQuad4", &RaceController::OppQuad4)
        .field("TotalOpponentsNumber", &RaceController::racersInRace)
        .field("TotalOpponentstxt", &RaceController::racerCountLabel);
    c.method("LevelStarter", &RaceController::buildLevel)
        .method("LevelDetails", &RaceController::countRacers)
        .method("ControlerNumber", &RaceController::setControlLayout)
        .method("PauseBtn", &RaceController::PauseBtn)
        .method("ResumeBtn", &RaceController::ResumeBtn)
        .method("RestartBtn", &RaceController::RestartBtn)
        .method("RestartTwoBtn", &RaceController::RestartTwoBtn)
        .method("MenuBtn", &RaceController::MenuBtn)
        .method("ControlGameply", &RaceController::nextControlLayout)
        .method("MirrorCamera", &RaceController::MirrorCamera)
        .method("CloseInstructions", &RaceController::CloseInstructions)
        .method("functhree", &RaceController::finishLoading)
        .method("FourSeconds", &RaceController::releaseRacers)
        .method("Win", &RaceController::Win)
        .method("Lose", &RaceController::Lose)
        .method("LoadSceneDravel", &RaceController::showResults);
}

namespace {
void show(SceneObject* o, bool on = true) {
    if (o) o->setActive(on);
}
}  // namespace

void RaceController::onCreate() {
    // Runs before anything else in the race reads the last race's keys, so that a race decided
    // before a checkpoint is not judged on an earlier race's place, time, drifts or nitro.
    resetLastRaceKeys();

    KeyStore& store = engine().store();
    engine().time().timeScale = 1;
    if (loadingPanel) loadingPanel->setEnabled(true);
    engine().setAudioPaused(store.getInt("Sound") != 0);
    if (backgroundMusic) backgroundMusic->object().setActive(store.getInt("Music") != 0);
    buildLevel();
    countRacers();
    setControlLayout(store.getInt("controlN"));
    schedule("functhree", kPanelsAt);
}

void RaceController::resetLastRaceKeys() {
    KeyStore& store = engine().store();
    for (const RacerKeys& r : kRacerKeys) {
        store.setInt(r.positionKey, 0);
        store.setFloat(r.timeKey, 0.0f);
    }
    store.setInt(kSkidKey, 0);
    store.setInt(kNitroKey, 0);
}

SceneObject* RaceController::trackEntry(int list, int index) const {
    const std::array<const std::vector<SceneObject*>*, 4> lists{&ModernTrackForward, &ModernTrackBackward,
                                                                &GreenTrackForward, &GreenTrackBackward};
    const auto& entries = *lists[static_cast<size_t>(list)];
    if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
    return entries[static_cast<size_t>(index)];
}

void RaceController::buildLevel() {
    const LevelRow* row = levelRow(engine().store().getInt("LevelNumber"));
    if (!row) return;

    const std::array<SceneObject*, 4> environments{ModernEnvDay, ModernEnvNight, GreenEnvDay, GreenEnvNight};
    const std::array<SceneObject*, 4> companions{ModernTrackForwardMode, ModernTrackBackwardMode, GreenTrackForwardMode,
                                                 GreenTrackBackwardMode};
    show(environments[static_cast<size_t>(row->environment)]);
    engine().setRenderSky(row->sky == Sky::SkyboxNight ? SkyboxNight : SkyboxSunny);
    int list = static_cast<int>(row->track);
    show(companions[static_cast<size_t>(list)]);
    SceneObject* entry = trackEntry(list, row->entry);
    if (entry) entry->setActive(true);
    else
        engine().log().error("Track list " + std::to_string(list) + " has no entry " + std::to_string(row->entry) +
                             "; the level is built without its track.");

    show(OppQuad1);
    bool fullField = row->kind != RaceKind::OneVsOne;
    show(OppQuad2, fullField);
    show(OppQuad3, fullField);
    show(OppQuad4, fullField);

    if (isTimed(row->kind)) {
        countsDown = true;
        totalTime = kTimedRaceSeconds;
    }
    if (!hasFinishLine(row->kind))
        if (SceneObject* finish = scene().findActiveByTag("Finish")) finish->setActive(false);
}

void RaceController::countRacers() {
    for (SceneObject* opp : {OppQuad1, OppQuad2, OppQuad3, OppQuad4})
        if (opp && opp->activeInScene()) ++racersInRace;
    ++racersInRace;  // the player
    if (racerCountLabel) racerCountLabel->text = std::to_string(racersInRace);
}

void RaceController::setControlLayout(int i) {
    engine().store().setInt("controlN", i);
    if (controlLayouts) controlLayouts->select(i);
}

void RaceController::onFrame() {
    followBackKey();
    if (!clockRunning()) return;
    float step = engine().time().deltaTime;
    totalTime = countsDown ? totalTime - step : totalTime + step;
    UpdateLevelTimer(totalTime);
}

// A press pauses, and holds the pause for as long as the key is down; a press while the pause
// panel is up closes it and resumes.
void RaceController::followBackKey() {
    const bool held = engine().input().backHeld;
    const bool pressed = held && !backHeld_;
    backHeld_ = held;
    if (pressed) backResumes_ = pausePanel && pausePanel->activeInScene();
    if (!held) return;
    if (backResumes_) {
        if (!pressed) return;
        show(pausePanel, false);
        ResumeBtn();
        return;
    }
    show(pausePanel);
    engine().time().timeScale = kPausedTimeScale;
}

// The clock stands while the instructions hold the first race, and from the moment the race is
// decided: the finishing time or the run-out stays on screen.
bool RaceController::clockRunning() const { return !waitingForPlayer_ && outcome_.decidedBy() == OutcomePath::None; }

std::optional<double> RaceController::countdownLeft() const {
    if (!releaseAt_) return std::nullopt;
    return *releaseAt_ - engine().time().gameTime;
}

std::string RaceController::formatClock(float t) {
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

void RaceController::UpdateLevelTimer(float totalSeconds) {
    if (raceOver) return;
    const bool runOut = countsDown ? totalTime < 0 : totalTime > kCountUpLimitSeconds;
    bool win = false;
    if (runOut) {
        raceOver = true;
        outcome_.claim(OutcomePath::Clock);
        // Judged on the true order of this moment, which the results then show.
        settleUnfinishedPlaces(scene());
        if (countsDown) win = engine().store().getInt("PlayerPosition") == 1;
        schedule(win ? "Win" : "Lose", kOutcomeDelay);
        show(TimesText);
        return;
    }
    if (timer) timer->text = formatClock(totalSeconds);
}

void RaceController::Win() {
    if (!outcome_.claim(OutcomePath::Clock)) return;
    payRaceWin(engine().store(), sessionFlags(engine()));
    sessionFlags(engine()).lastRaceOutcome = 1;
    if (loadingPanel) loadingPanel->setEnabled(true);
    schedule("LoadSceneDravel", kOutcomeDelay);
}

void RaceController::Lose() {
    if (!outcome_.claim(OutcomePath::Clock)) return;
    sessionFlags(engine()).lastRaceOutcome = 0;
    if (loadingPanel) loadingPanel->setEnabled(true);
    schedule("LoadSceneDravel", kOutcomeDelay);
}

void RaceController::showResults() {
    engine().time().timeScale = 1;
    engine().loadScene("Ending");
}

void RaceController::finishLoading() {
    if (loadingPanel) loadingPanel->setEnabled(false);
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

void RaceController::CloseInstructions() {
    if (!waitingForPlayer_) return;
    waitingForPlayer_ = false;
    show(InstructionPanel, false);
    show(TransparentPanel, false);
    startCountdown();
}

// The count-down panel and a position badge for each racer taking part.
void RaceController::startCountdown() {
    show(CounterPanel);
    show(Quad1);
    const std::array<SceneObject*, 4> opponents{OppQuad1, OppQuad2, OppQuad3, OppQuad4};
    const std::array<SceneObject*, 4> badges{Quad2, Quad3, Quad4, Quad5};
    for (size_t k = 0; k < opponents.size(); ++k) show(badges[k], opponents[k] && opponents[k]->activeInScene());
    releaseAt_ = engine().time().gameTime + kCountdownSeconds;
    schedule("FourSeconds", kCountdownSeconds);
}

// Every racer leaves in the same frame: the active opponents and the player's quad bike.
void RaceController::releaseRacers() {
    for (SceneObject* opp : {OppQuad1, OppQuad2, OppQuad3, OppQuad4}) {
        if (!opp || !opp->activeInScene()) continue;
        if (auto* vc = opp->find<VehicleController>()) vc->canBeControlled = true;
    }
    if (SceneObject* player = scene().findActiveByTag(kRacerKeys[0].tag))
        if (auto* vc = player->find<VehicleController>()) vc->canBeControlled = true;
}

void RaceController::PauseBtn() { engine().time().timeScale = kPausedTimeScale; }
void RaceController::ResumeBtn() { engine().time().timeScale = 1; }

void RaceController::RestartBtn() {
    engine().time().timeScale = 1;
    engine().loadScene("Race");
}

void RaceController::RestartTwoBtn() { RestartBtn(); }

void RaceController::MenuBtn() {
    engine().time().timeScale = 1;
    engine().loadScene("Menu");
}

void RaceController::nextControlLayout() {
    int current = engine().store().getInt("controlN");
    if (current < 0 || current > 3) return;
    setControlLayout((current + 1) % 4);
}

void RaceController::MirrorCamera() {
    engine().log().debug("B");
    if (auto* camera = scene().first<ChaseCamera>()) camera->lookBack = !camera->lookBack;
}

}  // namespace qr
