// Ghost links in the page: "Share" on the results puts the run's ghost in a link's fragment and
// hands it to the phone's share sheet or the clipboard; a page opened with such a link starts
// that level against the friend's ghost.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/ghost_files.h"
#include "app/web/page.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "state/ghost_challenge.h"
#include "state/keys.h"
#include "state/race_time_text.h"

namespace qr::web {

namespace {

// How the page handed a link on.
enum class Handed { Nowhere = 0, ShareSheet = 1, Clipboard = 2 };

class PageGhostSharing : public GhostSharing {
public:
    void share(const GhostRun& run) override {
        const std::string text = ghostText(run);
        const std::string title =
            "Race my ghost on Quad Race level " + std::to_string(run.level) + " (" + raceTimeText(run.seconds) + ")";
        // clang-format off
        const int handed = EM_ASM_INT({
            const link = location.origin + location.pathname + '#ghost=' + UTF8ToString($0);
            const title = UTF8ToString($1);
            Module.qrSharedLink = link;
            if (navigator.share) {
                navigator.share({ title: title, url: link }).catch(e => console.log('share: ' + e));
                return 1;
            }
            if (navigator.clipboard && navigator.clipboard.writeText) {
                navigator.clipboard.writeText(link).catch(e => console.log('copying the link: ' + e));
                return 2;
            }
            return 0;
        }, text.c_str(), title.c_str());
        // clang-format on
        if (!page) return;
        if (handed == static_cast<int>(Handed::Clipboard))
            page->view->showNotice("The link is copied: send it to a friend");
        if (handed == static_cast<int>(Handed::Nowhere)) page->view->showNotice("This browser cannot copy the link");
    }
};

// The fragment the page was opened with; one longer than any ghost's is cut (and then refused).
std::string pageFragment() {
    std::string out(16384, '\0');
    // clang-format off
    EM_ASM({ stringToUTF8(location.hash || "", $0, $1); }, out.data(), static_cast<int>(out.size()));
    // clang-format on
    out.resize(out.find('\0'));
    return out;
}

}  // namespace

void installGhostSharing(Engine& engine) {
    static PageGhostSharing sharing;
    engine.setService<GhostSharing>(&sharing);
}

std::string openingScene(Page& p) {
    const std::string fragment = pageFragment();
    if (fragment.find("ghost=") == std::string::npos) return "Menu";
    std::string why;
    std::optional<GhostRun> ghost = ghostFromText(fragment, why);
    if (ghost) why = ghostLevelProblem(*ghost, p.session->store());
    if (!ghost || !why.empty()) {
        // One line, and the game starts as it would without the link.
        const std::string line = "This ghost link cannot be raced: " + why;
        p.engine().log().error(line);
        p.view->showNotice(line);
        return "Menu";
    }
    p.session->store().setInt(saved::kLevelNumber, ghost->level);
    ghostChallenge(p.engine()).run = std::move(ghost);
    return "Race";
}

}  // namespace qr::web
