#include "results/best_time_readout.h"

#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"
#include "results/results_score.h"
#include "state/session_flags.h"

namespace qr {

QR_DESCRIBE(BestTimeReadout) {
    c.field("bestLabel", &BestTimeReadout::bestLabel).field("newBestBadge", &BestTimeReadout::newBestBadge);
}

void BestTimeReadout::onCreate() {
    const SessionFlags& flags = sessionFlags(engine());
    const bool kept = flags.lastBestSeconds > 0;
    if (bestLabel) {
        bestLabel->object().setActive(kept);
        bestLabel->text = kept ? "BEST " + resultsTimeText(flags.lastBestSeconds) : std::string();
    }
    if (newBestBadge) newBestBadge->setActive(kept && flags.lastRunNewBest);
}

}  // namespace qr
