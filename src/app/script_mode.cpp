// quadrace --script FILE [--data-dir DIR] [--keep-going]
#include "app/script_mode.h"

#include <iostream>
#include <memory>

#include "app/game_session.h"
#include "app/modes.h"
#include "app/script_runner.h"
#include "platform/core/printable.h"

namespace qr {

void restartSession(GameSession& session) {
    script::restartEngine(session.engine());
    session.services().ads.reset();
    session.services().reloadKeys(session.engine());
}

int runScript(const Options& o) {
    // No browser and no user configuration: addresses and events are recorded for the checks.
    // With a data folder the saved keys and the analytics log are the real files in it.
    SessionSetup setup;
    if (o.dataDir) setup.dataDir = *o.dataDir;
    std::unique_ptr<GameSession> owned =
        o.dataDir ? GameSession::withSavedStore(*o.dataDir, setup) : GameSession::withFreshStore(setup);
    GameSession& session = *owned;
    Engine& engine = session.engine();
    // The script's own lines are the transcript; the game's log lines stay in the log for checks.
    engine.log().setEchoDebug(false);
    engine.log().setEchoErrors(false);
    script::Context ctx(engine, std::cout);
    ctx.restart = [&session](Engine&) { restartSession(session); };
    int status = script::runScriptFile(ctx, *o.script, o.keepGoing).status;
    // A script sets keys on purpose: keys it set that did not reach the save fail it.
    if (std::string lost = session.saveBeforeExit(); !lost.empty()) {
        std::cerr << "quadrace: " << printable(lost) << "\n";
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace qr
