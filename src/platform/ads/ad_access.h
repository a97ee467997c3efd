#pragma once
// The ad services and identifiers a screen uses, or nothing at all when the configuration
// switched ads off.
#include "platform/ads/ad_services.h"
#include "platform/config/game_config.h"

namespace qr {

class Engine;

struct AdAccess {
    DisplayAdService* ads = nullptr;
    VideoAdService* video = nullptr;
    const AdIdentifiers* ids = nullptr;
};

AdAccess adAccess(const Engine& engine);

}  // namespace qr
