#pragma once
// One running game: its key store, its engine with the three scenes, and the services.
#include <memory>
#include <optional>
#include <string>

#include "app/session_services.h"
#include "platform/core/engine.h"
#include "platform/store/key_store.h"

namespace qr {

class GameSession {
public:
    explicit GameSession(std::unique_ptr<KeyStore> store, const SessionSetup& setup = {});
    ~GameSession();
    Engine& engine() { return engine_; }
    KeyStore& store() { return *store_; }
    SessionServices& services() { return *services_; }

private:
    std::unique_ptr<KeyStore> store_;
    Engine engine_;
    std::unique_ptr<SessionServices> services_;
};

}  // namespace qr
