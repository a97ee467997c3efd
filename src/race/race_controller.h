#pragma once
// The race controller: builds the level at start-up, runs the race clock, pausing, the race
// screen's controls and the clock's outcome.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "race/race_state.h"

namespace qr {

class AudioSource;
class Canvas;
class ControlLayoutSelector;
class Label;
class SkyMaterial;

class RaceController : public Component {
    QR_COMPONENT(RaceController)
public:
    SceneObject* pausePanel = nullptr;
    std::vector<SceneObject*> levelObjects;  // scripts may fill it; nothing in the race reads it
    Canvas* loadingPanel = nullptr;
    ControlLayoutSelector* controlLayouts = nullptr;
    AudioSource* backgroundMusic = nullptr;
    float clockSeconds = 0;
    Label* clockLabel = nullptr;
    bool countsDown = false;
    SceneObject* timeUpBanner = nullptr;
    bool raceOver = false;  // the clock decided the race
    SkyMaterial* nightSky = nullptr;
    SkyMaterial* daySky = nullptr;
    SkyMaterial* rainySky = nullptr;
    SceneObject* rain = nullptr;
    SceneObject* instructionPanel = nullptr;
    SceneObject* instructionBackdrop = nullptr;
    SceneObject* countdownPanel = nullptr;
    SceneObject* playerBadge = nullptr;
    SceneObject* modernDayEnvironment = nullptr;
    SceneObject* modernNightEnvironment = nullptr;
    SceneObject* greenDayEnvironment = nullptr;
    SceneObject* greenNightEnvironment = nullptr;
    std::vector<SceneObject*> modernForwardTracks;
    std::vector<SceneObject*> modernBackwardTracks;
    std::vector<SceneObject*> greenForwardTracks;
    std::vector<SceneObject*> greenBackwardTracks;
    SceneObject* modernForwardCompanion = nullptr;
    SceneObject* modernBackwardCompanion = nullptr;
    SceneObject* greenForwardCompanion = nullptr;
    SceneObject* greenBackwardCompanion = nullptr;
    // The four opponents, in racer order after the player: each one's bike and its position
    // badge of the count-down.
    struct Opponent {
        SceneObject* bike = nullptr;
        SceneObject* badge = nullptr;
    };
    std::array<Opponent, 4> opponents;
    int racersInRace = 0;
    Label* racerCountLabel = nullptr;

    void buildLevel();
    void countRacers();
    void setControlLayout(int i);
    void updateClock(float totalSeconds);

    void pause();
    void resume();
    // The pause with its panel up, and play again with the panel closed: what the back key and
    // the race screen's pause and resume buttons do. pause() and resume() leave the panel alone.
    void pauseWithPanel();
    void resumeWithoutPanel();
    void restart();
    void backToMenu();
    void nextControlLayout();
    void mirrorCamera();

    // The first race's instructions are closed: the race starts its count-down.
    void closeInstructions();

    // Delayed calls of the race's start and of the clock's outcome.
    void finishLoading();
    void releaseRacers();
    void winOnClock();
    void loseOnClock();
    void showResults();

    // The race's state: the builder sets what comes in; the finish line, the checkpoints and the
    // player's bike are handed it. The first path that decides the race is the one that pays.
    RaceState state;

    // The first race ever holds everything (clock, racers) while its instructions are up.
    bool waitingForPlayer() const { return state.holdingStart; }
    // Past the instructions and not yet decided: the clock runs, a pause holds a race being raced.
    bool inPlay() const;
    // Game seconds until the racers are released; negative after, none before the count-down.
    std::optional<double> countdownLeft() const;

    static constexpr float kPausedTimeScale = 0.001f;
    static constexpr float kOutcomeDelay = 2.0f;
    // The count-down panel comes up with the first frames; every racer is released together
    // when it ends, four seconds into a race.
    static constexpr float kPanelsAt = 0.2f;
    static constexpr float kCountdownSeconds = 3.8f;

    // "mm:ss" for a clock value, rounding seconds half to even.
    static std::string formatClock(float seconds);

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void followBackKey();
    void resetLastRaceKeys();
    void startCountdown();
    SceneObject* trackEntry(int list, int index) const;
    bool backHeld_ = false;
    bool backResumes_ = false;  // the back key's press closes the pause panel
};

}  // namespace qr
