/*
 * Gathers the two ad services and a pointer into the engine's configuration, which holds only as
 * long as that configuration does.
 */
#include "platform/ads/ad_access.h"

#include "platform/core/engine.h"

namespace qr {

AdAccess adAccess(const Engine& engine) {
    const GameConfig* cfg = engine.service<GameConfig>();
    if (!cfg || !cfg->ads) return {};
    return {engine.service<DisplayAdService>(), engine.service<VideoAdService>(), &*cfg->ads};
}

}  // namespace qr
