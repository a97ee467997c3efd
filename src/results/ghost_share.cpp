#include "results/ghost_share.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"
#include "state/ghost_challenge.h"

namespace qr {

QR_DESCRIBE(GhostShare) {
    c.field("shareButton", &GhostShare::shareButton)
        .field("beatLabel", &GhostShare::beatLabel)
        .field("shares", &GhostShare::shares);
    c.method("Share", &GhostShare::share);
}

void GhostShare::onCreate() {
    const GhostChallenge& challenge = ghostChallenge(engine());
    const bool canShare = challenge.lastRunToShare && engine().service<GhostSharing>();
    if (shareButton) shareButton->object().setActive(canShare);
    if (beatLabel) {
        const bool beat = challenge.lastRaceBeatIt && challenge.run;
        beatLabel->object().setActive(beat);
        if (beat) {
            const std::string& who = challenge.run->name;
            beatLabel->text = who.empty() ? "YOU BEAT THE GHOST" : "YOU BEAT " + who + "'S GHOST";
        }
    }
}

void GhostShare::share() {
    const GhostChallenge& challenge = ghostChallenge(engine());
    GhostSharing* sharing = engine().service<GhostSharing>();
    if (!challenge.lastRunToShare || !sharing) return;
    sharing->share(*challenge.lastRunToShare);
    ++shares;
}

}  // namespace qr
