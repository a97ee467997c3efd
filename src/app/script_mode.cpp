// quadrace --script FILE [--data-dir DIR] [--keep-going]
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/game_session.h"
#include "app/modes.h"
#include "app/script_runner.h"
#include "platform/store/memory_store.h"
#include "state/process_flags.h"

namespace qr {

int runScript(const Options& o) {
    if (o.dataDir) {
        std::fprintf(stderr, "quadrace: --data-dir with --script needs the saved-key store, which is not part of this build yet.\n");
        return 2;
    }
    ProcessFlags::reset();
    GameSession session(std::make_unique<MemoryStore>());
    Engine& engine = session.engine();
    // Addresses are only recorded for the script to check; nothing is started.
    engine.setUrlOpener(nullptr);
    // The script's own lines are the transcript; the game's log lines stay in the log for checks.
    engine.log().setEchoDebug(false);
    engine.log().setEchoErrors(false);
    script::Context ctx(engine, std::cout);
    return script::runScriptFile(ctx, *o.script, o.keepGoing).status;
}

}  // namespace qr
