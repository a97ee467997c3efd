/*
 * Turns the argument list into one run of the program: options are parsed, stop signals installed,
 * and the chosen mode supplies the exit status. A parse error ends the call with status 2 before
 * anything else starts.
 */
#include "app/cli.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/modes.h"
#include "app/options.h"
#include "platform/core/stop_signal.h"

namespace qr {

int runCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quadrace: %s (quadrace --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    const Options& o = parsed.options;
    installStopSignals();
    switch (o.mode) {
    case Mode::Help: std::fputs(usageText(), stdout); return 0;
    case Mode::Version: std::printf("quadrace %s\n", QUADRACE_VERSION); return 0;
    case Mode::Script: return runScript(o);
    case Mode::Headless: return runHeadlessRace(o);
    case Mode::Screenshot: return runScreenshot(o);
    case Mode::Icon: return runIcon(o);
    case Mode::Window: return runWindow(o);
    }
    // Reached only when the mode matches none of the cases.
    return 2;
}

}  // namespace qr
