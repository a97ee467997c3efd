#pragma once
// Which way the race was decided, and what a win pays. The first path to decide (finish contact
// or clock run-out) is the only one whose outcome pays and moves the level on.
#include "platform/core/key_store.h"
#include "state/coins.h"
#include "state/keys.h"
#include "state/level_catalogue.h"
#include "state/session_flags.h"

namespace qr {

inline constexpr int kWinCoins = 500;

// A won race of `racedLevel` moves the saved level on, opens it at once (the results, the list
// and its padlocks then agree) and pays, only below the last level that progress reaches. True
// when it moved the level on.
inline bool payRaceWin(KeyStore& store, SessionFlags& flags, int racedLevel) {
    flags.lastWinBonus = 0;
    flags.lastWinMovedOn = false;
    if (racedLevel >= kLastProgressLevel) return false;
    store.setInt(saved::kLevelNumber, racedLevel + 1);
    if (store.getInt(saved::kHighestUnlockedLevel) < racedLevel + 1)
        store.setInt(saved::kHighestUnlockedLevel, racedLevel + 1);
    addToKey(store, saved::kCoins, kWinCoins);
    flags.lastWinBonus = kWinCoins;
    flags.lastWinMovedOn = true;
    return true;
}

enum class OutcomePath { None, FinishLine, Clock };

class RaceOutcome {
public:
    // Claims the decision for `path`; true when it is (now or already) that path's.
    bool claim(OutcomePath path) {
        if (decidedBy_ == OutcomePath::None) decidedBy_ = path;
        return decidedBy_ == path;
    }
    bool isDecidedBy(OutcomePath path) const { return decidedBy_ == path; }
    OutcomePath decidedBy() const { return decidedBy_; }

private:
    OutcomePath decidedBy_ = OutcomePath::None;
};

}  // namespace qr
