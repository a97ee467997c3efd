#include "app/game_session.h"

#include "scenes/scenes.h"

namespace qr {

GameSession::GameSession(std::unique_ptr<KeyStore> store) : store_(std::move(store)), engine_(*store_) {
    registerScenes(engine_);
}

GameSession::~GameSession() { engine_.unloadScene(); }

}  // namespace qr
