#pragma once
// A short banner on the race screen with the player's place at the checkpoint just passed
// ("2nd"), and the split against the level's best when there is one ("2nd  -0.42" in green
// when ahead, "2nd  +1.10" in red when behind). It hides itself again after a moment.
#include <optional>
#include <string>

#include "platform/core/component.h"

namespace qr {

class Label;

class CheckpointBanner : public Component {
    QR_COMPONENT(CheckpointBanner)
public:
    Label* text = nullptr;
    SceneObject* panel = nullptr;  // shown while the banner is up
    float shownFor = 2.0f;         // game seconds

    void show(int place, std::optional<float> againstBest = std::nullopt);

    // "1st", "2nd", "3rd", "4th", ...
    static std::string ordinal(int place);

protected:
    void onFrame() override;

private:
    float left_ = 0;
};

}  // namespace qr
