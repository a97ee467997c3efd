#pragma once
// One running game: its key store, its engine with the three scenes, and the services.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/session_services.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/store/open_key_store.h"

namespace qr {

class GameSession {
public:
    explicit GameSession(std::unique_ptr<KeyStore> store, const SessionSetup& setup = {});
    // The saved store (prefs.db) of a data folder; problems with it go to the engine's error log,
    // at open and on every later failed write.
    static std::unique_ptr<GameSession> withSavedStore(const std::string& dataDir, const SessionSetup& setup = {},
                                                       StoreAccess access = StoreAccess::Write);
    // A fresh installation whose keys live in memory only.
    static std::unique_ptr<GameSession> withFreshStore(const SessionSetup& setup = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Before the game exits: a last try at writing what the disk is behind on, waiting longer for
    // another program's lock. Returns one line saying what was not saved and why, or "" when
    // everything asked to be saved is saved.
    std::string saveBeforeExit();

    // A short line to show the player once, when saving stops working (another copy of the game
    // holds the save, a write failed), or ""; taking it clears it.
    std::string takeNotice() { return std::exchange(notice_, {}); }

    Engine& engine() { return engine_; }
    KeyStore& store() { return *store_; }
    SessionServices& services() { return *services_; }

private:
    GameSession(OpenedStore opened, const SessionSetup& setup);

    std::unique_ptr<SaveLock> lock_;  // let go of after the store has written its last
    std::unique_ptr<KeyStore> store_;
    SqliteStore* disk_ = nullptr;
    MemoryStore* held_ = nullptr;
    std::string notSavedBecause_;
    std::string notice_;
    Engine engine_;
    std::unique_ptr<SessionServices> services_;
};

}  // namespace qr
