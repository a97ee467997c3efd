/*
 * Shows the player's place, with an optional split, and hides the panel once a countdown in game
 * time runs out. show() starts or restarts the countdown and onFrame() runs it down.
 */
#include "race/checkpoint_banner.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"
#include "state/personal_best.h"

namespace qr {

QR_DESCRIBE(CheckpointBanner) {
    c.field("text", &CheckpointBanner::text)
        .field("panel", &CheckpointBanner::panel)
        .field("shownFor", &CheckpointBanner::shownFor);
}

std::string CheckpointBanner::ordinal(int place) {
    // The teens take "th" whatever their last digit: 12 has tens 1 and gives 12th, while 22 gives
    // 22nd.
    const int tens = (place / 10) % 10, units = place % 10;
    const char* suffix = tens == 1 ? "th" : units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}

void CheckpointBanner::show(int place, std::optional<float> againstBest) {
    if (text) {
        text->text = ordinal(place);
        // Reset first, since an earlier split may have left its colour here.
        text->textColour = 0;
        if (againstBest) {
            const SplitShown split = showSplit(*againstBest);
            text->text += "  " + split.text;
            text->textColour = split.colour;
        }
    }
    if (panel) panel->setActive(true);
    left_ = shownFor;
}

void CheckpointBanner::onFrame() {
    if (left_ <= 0) return;
    left_ -= engine().time().deltaTime;
    if (left_ <= 0 && panel) panel->setActive(false);
}

}  // namespace qr
