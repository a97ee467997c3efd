/*
 * Selects the crowd implementation for each new mesh: the chosen maker if set, otherwise Detour's
 * when compiled in, else the polygon crowd.
 */
#include "platform/nav/nav_crowd.h"

namespace qr {

namespace {
NavCrowdMaker chosen = nullptr;
}

void chooseNavCrowd(NavCrowdMaker maker) { chosen = maker; }

std::unique_ptr<NavCrowd> makeNavCrowd(const NavPolygons& polys, int maxAgents, float maxAgentRadius,
                                       std::string& why) {
    if (chosen) return chosen(polys, maxAgents, maxAgentRadius, why);
#ifdef QUADRACE_HAVE_DETOUR
    return makeDetourCrowd(polys, maxAgents, maxAgentRadius, why);
#else
    return makePolygonCrowd(polys, maxAgents, maxAgentRadius, why);
#endif
}

}  // namespace qr
