/*
 * Loads the configuration, builds the ad, analytics and key services from it and the setup, and
 * registers their addresses with the engine. The engine holds pointers into this object, so it
 * must outlive their use.
 */
#include "app/session_services.h"

#include "app/open_url.h"
#include "platform/core/engine.h"
#include "state/saved_bindings.h"

namespace qr {

namespace {
std::optional<std::filesystem::path> analyticsFile(const SessionSetup& setup) {
    if (!setup.dataDir) return std::nullopt;
    return *setup.dataDir / kAnalyticsFileName;
}
}  // namespace

// Members initialise in the header's order, not this list's: video takes a reference to ads, so
// ads must stay declared before it.
SessionServices::SessionServices(Engine& engine, const SessionSetup& setup)
    : config(loadGameConfig(shippedConfigPath(), setup.readUserConfig ? userConfigPath() : std::nullopt)),
      ads(engine.time()),
      analytics(engine.log(), analyticsFile(setup)) {
    for (auto& e : config.errors) engine.log().error(e + "; ads and web links are switched off.");
    for (auto& n : config.notes) engine.log().error(n + ".");
    engine.setService<GameConfig>(&config);
    engine.setService<DisplayAdService>(&ads);
    engine.setService<VideoAdService>(&video);
    engine.setService<Analytics>(&analytics);
    // Must precede reloadKeys, which builds the current keys from this set.
    keys.configured = bindingsFromConfig(config, engine.log());
    reloadKeys(engine);
    engine.setService<ActiveBindings>(&keys);
    // The local objects themselves, for scripts and the renderer.
    engine.setService<LocalAds>(&ads);
    engine.setService<EventLog>(&analytics);
    if (setup.openBrowser) engine.setUrlOpener([&engine](const std::string& url) { openInBrowser(url, engine.log()); });
}

void SessionServices::reloadKeys(Engine& engine) {
    // Starts from the configured keys, not the current ones, so choices since removed from the
    // store do not linger.
    keys.current = withSavedBindings(keys.configured, engine.store(), engine.log());
}

}  // namespace qr
