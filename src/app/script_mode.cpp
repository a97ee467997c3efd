// quadrace --script FILE [--data-dir DIR] [--keep-going]
#include "app/script_mode.h"

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/game_session.h"
#include "app/modes.h"
#include "app/script_runner.h"
#include "platform/store/memory_store.h"
#include "state/process_flags.h"

namespace qr {

void restartSession(GameSession& session) {
    script::restartProcess(session.engine());
    session.services().ads.reset();
}

int runScript(const Options& o) {
    if (o.dataDir) {
        std::fprintf(stderr, "quadrace: --data-dir with --script needs the saved-key store, which is not part of this build yet.\n");
        return 2;
    }
    ProcessFlags::reset();
    // No browser and no user configuration: addresses and events are recorded for the checks.
    GameSession session(std::make_unique<MemoryStore>());
    Engine& engine = session.engine();
    // The script's own lines are the transcript; the game's log lines stay in the log for checks.
    engine.log().setEchoDebug(false);
    engine.log().setEchoErrors(false);
    script::Context ctx(engine, std::cout);
    ctx.restart = [&session](Engine&) { restartSession(session); };
    return script::runScriptFile(ctx, *o.script, o.keepGoing).status;
}

}  // namespace qr
