#pragma once
// The engine-wide services of one running game: configuration, the local ad services and the
// analytics recorder, registered with the engine for every scene to find.
#include <filesystem>
#include <optional>

#include "platform/ads/local_ads.h"
#include "platform/analytics/event_log.h"
#include "platform/config/game_config.h"
#include "platform/ui/key_bindings.h"

namespace qr {

class Engine;

// The analytics log's name inside the data folder.
inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";

struct SessionSetup {
    // Folder of analytics.jsonl; without one, events are kept in memory only.
    std::optional<std::filesystem::path> dataDir;
    // The player's own configuration file over the shipped one.
    bool readUserConfig = false;
    // Web addresses open in the desktop's browser; otherwise they are only recorded.
    bool openBrowser = false;

    // The windowed game on the player's machine.
    static SessionSetup forPlayer(std::filesystem::path dataDir) { return {std::move(dataDir), true, true}; }
};

class SessionServices {
public:
    SessionServices(Engine& engine, const SessionSetup& setup);
    SessionServices(const SessionServices&) = delete;
    SessionServices& operator=(const SessionServices&) = delete;

    GameConfig config;
    LocalAds ads;
    LocalVideoAds video{ads};
    EventLog analytics;
    ActiveBindings keys;
    // The keyboard as the configuration and the saved choices give it, as at the game's start.
    void reloadKeys(Engine& engine);
};

}  // namespace qr
