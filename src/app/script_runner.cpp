/*
 * Runs a scenario script in two passes: the whole text is first read against the command table,
 * then the lines run in order on one Context while passes and failures are counted. The Context's
 * frame loops stop at the frame limit or on a stop signal, and the run loop checks for both after
 * each line. The status is 0 when all went well, 1 after failed checks, 2 for errors, or one
 * derived from the signal.
 */
#include "app/script_runner.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/script_resolver.h"
#include "platform/core/engine.h"
#include "platform/core/printable.h"
#include "platform/core/stop_signal.h"

namespace qr::script {

// Only pointers to the engine and the stream are kept, so both must outlive the Context.
Context::Context(Engine& engine, std::ostream& out) : restart(restartEngine), engine_(&engine), out_(&out) {}

// Asked before each frame: a limit of 100 allows 100 frames, and only the request for one more
// sets outOfFrames_, which stays set until the next run. A stop signal returns false without
// setting it.
bool Context::mayRun() {
    if (stopRequested()) return false;
    if (frameLimit && framesRun_ >= *frameLimit) outOfFrames_ = true;
    return !outOfFrames_;
}

void Context::runFrames(long long n) {
    for (long long i = 0; i < n && mayRun(); ++i, ++framesRun_) engine_->frame(frameLength);
}

bool Context::runUntil(double seconds, const std::function<bool()>& done) {
    if (done()) return true;
    // Whole frames; the small slack keeps 0.5 s at 1/60 s per frame at 30 frames.
    const long long frames = static_cast<long long>(std::ceil(seconds / frameLength - 1e-6));
    for (long long i = 0; i < frames && mayRun(); ++i) {
        ++framesRun_;
        engine_->frame(frameLength);
        if (done()) return true;
    }
    return false;
}

void restartEngine(Engine& engine) { engine.resetToStart(); }

struct Runner {
    // The game's error lines explain most failures; show those not shown yet, the last few.
    static void showNewErrors(Context& ctx, size_t& shown) {
        const auto& errors = ctx.engine().log().errorLines();
        if (shown > errors.size()) shown = 0;  // the log was cleared or trimmed
        constexpr size_t kMost = 5;
        // The reset above keeps this unsigned subtraction from wrapping. With 10 errors and 2
        // shown, 8 are new, so printing starts at index 5; with 7 shown it starts at 7.
        size_t from = errors.size() - shown > kMost ? errors.size() - kMost : shown;
        for (size_t k = from; k < errors.size(); ++k) ctx.out() << "  game error: " << printable(errors[k]) << "\n";
        shown = errors.size();
    }

    static RunResult run(Context& ctx, const std::string& file, std::string_view text, bool keepGoing,
                         const CommandTable& table) {
        RunResult r;
        ctx.framesRun_ = 0;
        ctx.outOfFrames_ = false;
        // An editor's invisible byte-order mark is not part of the first command.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        std::vector<Line> lines;
        int number = 0;
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++number;
            Line line;
            std::string error;
            // Reading goes on after a bad line, so one run reports them all; status 2 then keeps
            // the loop below from running a single command.
            if (!parseLine(table, text.substr(start, end - start), line, error)) {
                ctx.out() << printable(file) << ":" << number << ": " << printable(error) << "\n";
                r.status = 2;
            } else if (line.command) {
                line.number = number;
                lines.push_back(std::move(line));
            }
            start = end + 1;
        }
        size_t shownErrors = ctx.engine().log().errorLines().size();
        for (size_t i = 0; i < lines.size() && r.status == 0; ++i) {
            const Line& line = lines[i];
            ctx.where_ = file + ":" + std::to_string(line.number);
            Outcome o;
            try {
                o = line.command->run(ctx, line.args);
            } catch (const ResolveError& e) {
                o = Outcome::error(e.what());
            }
            // Tested before the outcome is counted, because a stop cuts frame loops short and
            // could make a check fail for that reason alone.
            if (int signal = stopSignal()) {
                ctx.out() << ctx.where_ << ": stopped by signal " << signal << "\n";
                r.status = stoppedStatus(signal);
                break;
            }
            // Replaces even a pass or a failure, since the line got fewer frames than it asked
            // for; an error keeps its own message.
            if (ctx.outOfFrames_ && o.kind != Outcome::Error)
                o = Outcome::error("the script reached its limit of " + std::to_string(*ctx.frameLimit) + " frames");
            switch (o.kind) {
            case Outcome::Done: break;
            case Outcome::Passed: ++r.passed; break;
            case Outcome::Failed:
                ++r.failed;
                ctx.out() << printable(ctx.where_) << ": " << printable(o.message) << "\n";
                showNewErrors(ctx, shownErrors);
                // Ends the loop, as break only leaves the switch. The status is still 0 here and
                // becomes 1 after the loop.
                if (!keepGoing) i = lines.size();
                break;
            case Outcome::Error:
                ctx.out() << printable(ctx.where_) << ": " << printable(o.message) << "\n";
                showNewErrors(ctx, shownErrors);
                r.status = 2;
                break;
            }
        }
        if (r.status == 0 && r.failed > 0) r.status = 1;
        ctx.out() << r.passed << " passed, " << r.failed << " failed\n";
        ctx.out().flush();
        return r;
    }
};

RunResult runScriptText(Context& ctx, const std::string& file, std::string_view text, bool keepGoing,
                        const CommandTable& table) {
    return Runner::run(ctx, file, text, keepGoing, table);
}

RunResult runScriptFile(Context& ctx, const std::string& path, bool keepGoing, const CommandTable& table) {
    std::error_code ec;
    std::ifstream in;
    // Opening a directory as a stream can succeed and then read as empty text, which would count
    // as a script without lines and return 0.
    if (std::filesystem::is_directory(path, ec)) errno = EISDIR;
    else
        in.open(path, std::ios::binary);
    if (!in.is_open()) {
        ctx.out() << path << ": cannot read the script file: " << std::strerror(errno) << "\n0 passed, 0 failed\n";
        ctx.out().flush();
        return RunResult{0, 0, 2};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Runner::run(ctx, path, text.str(), keepGoing, table);
}

}  // namespace qr::script
