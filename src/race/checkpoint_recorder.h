#pragma once
// A checkpoint's trigger: the order in which the racers reach it, saved per racer, and the
// player's place on its label. A racer counts only when it drives through in the track's
// direction after the checkpoint before it.
#include <array>
#include <cstddef>
#include <optional>

#include "platform/core/component.h"

namespace qr {

struct RaceState;
class CheckpointBanner;
class Label;

class CheckpointRecorder : public Component {
    QR_COMPONENT(CheckpointRecorder)
public:
    std::array<bool, 5> arrived{};  // in racer order: the player, opponents 1 to 4
    // Scene wiring: the race, which says when it is decided; none: never decided.
    RaceState* race = nullptr;
    int arrivals = 0;  // racers recorded here so far, in arrival order
    Label* placeLabel = nullptr;

    // Scene wiring: the checkpoint a racer must have passed first (none for the lap's first),
    // and the race screen's banner that shows the player's place here.
    CheckpointRecorder* previous = nullptr;
    CheckpointBanner* banner = nullptr;

    // Racer in the fixed order (the player, opponents 1 to 4).
    bool recorded(size_t racer) const;

protected:
    void onTriggerBegin(SceneObject& other) override;

private:
    void showPlace(int place);
    // The player's time here against the level's best, noted for the run.
    std::optional<float> splitAgainstBest();
};

}  // namespace qr
