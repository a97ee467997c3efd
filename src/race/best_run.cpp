/*
 * Holds the player's run against the level's stored best. onCreate() loads that best and sets the
 * level, each checkpoint adds a split, and finish() decides once whether the run replaces the
 * stored one. A level of 0 turns passCheckpoint() and finish() into no-ops. Results are left in
 * the session flags and the ghost challenge.
 */
#include "race/best_run.h"

#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "race/ghost_recorder.h"
#include "race/ghost_rider.h"
#include "race/race_state.h"
#include "state/ghost_challenge.h"
#include "state/keys.h"
#include "state/level_catalogue.h"
#include "state/session_flags.h"

namespace qr {

QR_DESCRIBE(BestRun) { c.field("level", &BestRun::level).field("newBest", &BestRun::newBest); }

void BestRun::onCreate() {
    const int raced = race ? race->level : 0;
    const LevelRow* row = levelRow(raced);
    SessionFlags& flags = sessionFlags(engine());
    // Cleared before the early return, so a level that keeps no bests does not carry over the last
    // race's result.
    flags.lastBestSeconds = 0;
    flags.lastRunNewBest = false;
    ghostChallenge(engine()).lastRunToShare.reset();
    if (!row || !keepsBests(row->kind)) return;
    level = raced;
    best_ = readBest(engine().store(), level, engine().log());
    if (best_) flags.lastBestSeconds = best_->seconds;
}

std::optional<float> BestRun::passCheckpoint(float racingSeconds) {
    if (level == 0 || finished_) return std::nullopt;
    splits.push_back(racingSeconds);
    const size_t at = splits.size() - 1;
    if (!best_ || at >= best_->splits.size()) return std::nullopt;
    // Negative when ahead: 41.5 s against a best of 42.0 gives -0.5.
    return racingSeconds - best_->splits[at];
}

bool BestRun::finish(float racingSeconds) {
    if (level == 0 || finished_) return false;
    finished_ = true;
    KeyStore& store = engine().store();
    GhostChallenge& challenge = ghostChallenge(engine());
    const GhostRider* rider = scene().first<GhostRider>();
    challenge.lastRaceBeatIt = rider && rider->fromFriend && rider->ghost() && racingSeconds < rider->ghost()->seconds;
    GhostRecorder* recorder = scene().first<GhostRecorder>();
    const GhostRun* ghost =
        recorder ? &recorder->finish(level, racingSeconds, store.getString(saved::kPlayerName)) : nullptr;
    const PersonalBest run{racingSeconds, splits};
    const bool best = beats(run, best_);
    // A ghost that beat a friend's is offered for sharing even when it is not the player's own
    // best. It is copied, as `ghost` points into the recorder.
    if (ghost && (best || challenge.lastRaceBeatIt)) challenge.lastRunToShare = *ghost;
    if (!best) return false;
    keepBest(store, level, run);
    if (ghost) store.setString(bestGhostKey(level), ghostText(*ghost));
    newBest = true;
    SessionFlags& flags = sessionFlags(engine());
    flags.lastBestSeconds = racingSeconds;
    flags.lastRunNewBest = true;
    return true;
}

BestRun* bestRunOf(Scene& scene) { return scene.first<BestRun>(); }

}  // namespace qr
