#include "app/game_session.h"

#include "scenes/scenes.h"

namespace qr {

GameSession::GameSession(std::unique_ptr<KeyStore> store, const SessionSetup& setup)
    : store_(std::move(store)), engine_(*store_), services_(std::make_unique<SessionServices>(engine_, setup)) {
    registerScenes(engine_);
}

GameSession::~GameSession() { engine_.unloadScene(); }

}  // namespace qr
