#pragma once
// Plays a scenario script against an engine and counts its checks.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/key_routing.h"
#include "app/script_command.h"
#include "platform/ui/modal_stack.h"
#include "platform/ui/ui_focus.h"

namespace qr {
class Engine;
}

namespace qr::script {

// What the commands of a running script share.
class Context {
public:
    Context(Engine& engine, std::ostream& out);

    Engine& engine() const { return *engine_; }
    std::ostream& out() const { return *out_; }
    const std::string& where() const { return where_; }  // FILE:LINE of the running line

    double frameLength = 1.0 / 60;  // real seconds per frame
    // The most frames the whole script may run (none: no limit); a script that reaches it stops
    // there with an error. For tools that run scripts they did not write.
    std::optional<long long> frameLimit;
    std::vector<int> keysHeld;  // keyboard keys a script holds (scancodes)
    // The back and pause keys go through the dialogs on screen as the window's keys do.
    struct Layers {
        ModalStack modal;
        UiFocus focus;
        KeyRouting routing;
        uint64_t scene = 0;  // serial of the scene they follow
    } layers;
    void runFrames(long long n);
    // Runs frames until `done` holds, for at most `seconds` of real time; whether it held.
    bool runUntil(double seconds, const std::function<bool()>& done);

    // As if the game were closed and started again; the key store is kept.
    std::function<void(Engine&)> restart;
    // Web addresses the game opened before the last restart; checks see every one since the start.
    std::vector<std::string> urlsBeforeRestart;

private:
    friend struct Runner;
    Engine* engine_;
    std::ostream* out_;
    std::string where_;
    long long framesRun_ = 0;
    bool outOfFrames_ = false;  // a line wanted frames past the limit
    bool mayRun();
};

// The session values, engine state and real time back to how they start.
void restartEngine(Engine& engine);

struct RunResult {
    int passed = 0;
    int failed = 0;
    int status = 0;  // 0 every check held, 1 a check failed, 2 the script could not run, 128+N stopped by signal N
};

// Every line is read first; a script with a bad line does not run at all. The last line written
// to the context's output is "N passed, M failed".
RunResult runScriptText(Context& ctx, const std::string& file, std::string_view text, bool keepGoing,
                        const CommandTable& table = defaultCommands());
RunResult runScriptFile(Context& ctx, const std::string& path, bool keepGoing,
                        const CommandTable& table = defaultCommands());

}  // namespace qr::script
