// Whole scripts played against the real game (all three scenes, a store in memory), within a
// frame budget so that one input stays short.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "app/game_session.h"
#include "app/script_mode.h"
#include "app/script_runner.h"

namespace {

// Output nobody reads: the fuzzer wants the runs, not the transcript.
struct Discard : std::streambuf {
    int overflow(int c) override { return c; }
};

constexpr long long kFramesPerInput = 240;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Discard discard;
    static std::ostream out(&discard);
    static std::unique_ptr<qr::GameSession> session = [] {
        auto s = qr::GameSession::withFreshStore();
        s->engine().log().setEchoDebug(false);
        s->engine().log().setEchoErrors(false);
        return s;
    }();
    // Each input starts as a fresh installation would.
    qr::Engine& engine = session->engine();
    engine.unloadScene();
    engine.store().removeAll();
    engine.log().clear();
    qr::restartSession(*session);

    qr::script::Context ctx(engine, out);
    ctx.frameLimit = kFramesPerInput;
    ctx.restart = [](qr::Engine&) { qr::restartSession(*session); };
    std::string_view text(reinterpret_cast<const char*>(data), size);
    qr::script::runScriptText(ctx, "fuzz.qs", text, true);
    return 0;
}
