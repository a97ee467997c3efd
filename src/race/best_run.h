#pragma once
// The player's run against the level's best: the racing time at each checkpoint the player
// passes, its split against the best's, and at the line the new best when the run beats it.
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "state/personal_best.h"

namespace qr {

struct RaceState;

class BestRun : public Component {
    QR_COMPONENT(BestRun)
public:
    const RaceState* race = nullptr;  // scene wiring: the race, whose level it keeps the best of
    int level = 0;                    // the level raced; 0 when its kind keeps no bests
    bool newBest = false;             // this run set the level's best
    std::vector<float> splits;        // this run's so far

    // The player passed the next checkpoint `racingSeconds` into the race: the seconds against
    // the best's time there, none without a best that reached it.
    std::optional<float> passCheckpoint(float racingSeconds);
    // The player finished at the line; true when the run is the level's new best, kept.
    bool finish(float racingSeconds);
    const std::optional<PersonalBest>& best() const { return best_; }

protected:
    void onCreate() override;

private:
    std::optional<PersonalBest> best_;
    bool finished_ = false;
};

// The race scene's run, or none.
BestRun* bestRunOf(Scene& scene);

}  // namespace qr
