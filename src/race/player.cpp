/*
 * Handles what the player's bike touches: coins go straight to the saved total, and a completed
 * lap at the finish decides the race. The finish contact first claims the outcome, then settles
 * the places, and schedules the win or loss according to the player's own place. The delayed step
 * claims again before it pays or changes scene, so a race decided on the clock is not also paid
 * here.
 */
#include "race/player.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/vehicle/chase_camera.h"
#include "race/best_run.h"
#include "race/finish_line_recorder.h"
#include "race/lap_rules.h"
#include "race/race_standings.h"
#include "race/race_state.h"
#include "state/coins.h"
#include "state/keys.h"
#include "state/session_flags.h"

namespace qr {

QR_DESCRIBE(Player) {
    c.field("PlayerCamera", &Player::camera)
        .field("Ads", &Player::raceOver)
        .sessionField("winlose", &SessionFlags::lastRaceOutcome)
        .field("WinTxt", &Player::winBanner)
        .field("FailTxt", &Player::loseBanner)
        .field("CoinAud", &Player::coinSound);
    c.method("Win", &Player::winAtLine).method("Lose", &Player::loseAtLine);
}

void Player::onFirstRun() { sessionFlags(engine()).lastRaceOutcome = 0; }

// The same path claims more than once, at the contact and again after the delay, and keeps what it
// already holds.
bool Player::ownsOutcome() { return race && race->outcome.claim(OutcomePath::FinishLine); }

void Player::onTriggerBegin(SceneObject& other) {
    KeyStore& store = engine().store();
    // raceOver keeps a second contact during the delay from ending the race twice.
    if (other.tag() == tags::kFinish && !raceOver) finishContact(other);
    if (other.tag() == tags::kCoin) {
        other.setActive(false);
        addToKey(store, saved::kCoins, 1);
        if (store.getInt(saved::kSoundMuted) == 0 && coinSound) coinSound->play();
    }
}

// Ends the race only when this contact ends the player's lap, and only while the clock has
// not decided the race already.
void Player::finishContact(SceneObject& finish) {
    // A finish without a recorder has no lap to check, so touching it is enough.
    if (auto* line = finish.find<FinishLineRecorder>(); line && !line->arrive(object())) {
        if (!race || !race->decided()) engine().log().debug("Finish line crossed without a lap: the race goes on");
        return;
    }
    if (!ownsOutcome()) return;
    raceOver = true;
    // Must come before the place is read below, since it fills in the results.
    settleUnfinishedPlaces(scene(), race);
    const RacerResult& mine = race->results[0];
    if (BestRun* run = bestRunOf(scene())) run->finish(mine.seconds);
    if (camera) camera->setEnabled(false);
    if (mine.place == 1) {
        schedule<&Player::winAtLine>(kOutcomeDelay);
        if (winBanner) winBanner->setActive(true);
    } else {
        schedule<&Player::loseAtLine>(kOutcomeDelay);
        if (loseBanner) loseBanner->setActive(true);
    }
}

void Player::winAtLine() {
    if (!ownsOutcome()) return;
    // ownsOutcome is true only with a race, so `race` is set here.
    payWin(engine(), *race);
    sessionFlags(engine()).lastRaceOutcome = 1;
    engine().loadScene("Ending");
}

void Player::loseAtLine() {
    if (!ownsOutcome()) return;
    sessionFlags(engine()).lastRaceOutcome = 0;
    engine().loadScene("Ending");
}

}  // namespace qr
