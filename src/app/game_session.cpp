/*
 * Builds a game session in dependency order, the store first, then the engine on it, then the
 * services on the engine, and takes it down again. A session on a saved store also turns write
 * failures into log lines and a notice for the player, and can report at exit what stayed unsaved.
 */
#include "app/game_session.h"

#include "platform/store/memory_store.h"
#include "scenes/scenes.h"

namespace qr {

// The store must not be null, as the engine is given a reference to it. Here disk_ and held_ stay
// null, so saveBeforeExit() returns "".
GameSession::GameSession(std::unique_ptr<KeyStore> store, const SessionSetup& setup)
    : store_(std::move(store)), engine_(*store_), services_(std::make_unique<SessionServices>(engine_, setup)) {
    registerScenes(engine_);
}

GameSession::GameSession(OpenedStore opened, const SessionSetup& setup)
    : lock_(std::move(opened.lock)),
      store_(std::move(opened.store)),
      disk_(opened.disk),
      held_(opened.held),
      notSavedBecause_(std::move(opened.notSavedBecause)),
      engine_(*store_) {
    for (const std::string& line : opened.errors) engine_.log().error(line);
    if (held_ && !notSavedBecause_.empty()) notice_ = "Progress is not saved: " + notSavedBecause_;
    if (disk_)
        disk_->setErrorSink([this](std::string_view line) {
            // A later failure replaces a notice that has not been taken yet.
            engine_.log().error(line);
            notice_ = "Progress could not be saved: " + disk_->failureInWords();
        });
    // Built after the sink is set, so a write that fails during this step is already reported.
    services_ = std::make_unique<SessionServices>(engine_, setup);
    registerScenes(engine_);
}

std::unique_ptr<GameSession> GameSession::withSavedStore(const std::string& dataDir, const SessionSetup& setup,
                                                         StoreAccess access) {
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<GameSession>(new GameSession(openKeyStore(dataDir, access), setup));
}

std::unique_ptr<GameSession> GameSession::withFreshStore(const SessionSetup& setup) {
    return std::make_unique<GameSession>(std::make_unique<MemoryStore>(), setup);
}

namespace {
constexpr int kExitBusyMs = 1000;

std::string changesText(size_t n) { return n == 1 ? "1 change" : std::to_string(n) + " changes"; }
}  // namespace

std::string GameSession::saveBeforeExit() {
    if (disk_) {
        disk_->retryBeforeExit(kExitBusyMs);
        if (!disk_->hasUnsavedChanges()) return {};
        return "Progress could not be saved (" + changesText(disk_->unsavedChanges()) + " to " + disk_->path() +
               "): " + disk_->failureInWords();
    }
    // Without a reason in notSavedBecause_, changes held in memory are not reported.
    if (held_ && !notSavedBecause_.empty() && held_->changes() > 0)
        return "Progress could not be saved (" + changesText(held_->changes()) + "): " + notSavedBecause_;
    return {};
}

GameSession::~GameSession() {
    // Runs while the services, engine and store all still exist; members are destroyed only after
    // this body.
    engine_.unloadScene();
    // The store outlives the engine and may still report its last write.
    if (disk_) disk_->setErrorSink({});
}

}  // namespace qr
