/*
 * Turns a command line into one run of the program and an exit status. Arguments are parsed, then
 * checked for a clashing output, and only then are stop signals installed and the chosen mode run.
 * A refused command line ends with status 2 before any mode starts.
 */
#include "app/cli.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/modes.h"
#include "app/options.h"
#include "app/output_paths.h"
#include "platform/core/stop_signal.h"
#include "platform/core/whole_file.h"

namespace qr {

namespace {

int runMode(const Options& o) {
    switch (o.mode) {
    case Mode::Help: std::fputs(usageText(), stdout); return 0;
    case Mode::Version: std::printf("quadrace %s\n", QUADRACE_VERSION); return 0;
    case Mode::Script: return runScript(o);
    case Mode::Headless: return runHeadlessRace(o);
    case Mode::Screenshot: return runScreenshot(o);
    case Mode::Icon: return runIcon(o);
    case Mode::ExportGhost: return runExportGhost(o);
    case Mode::Window: return runWindow(o);
    }
    // Reached only when the mode holds a value outside the cases above.
    return 2;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    // Comes before any mode opens a file, because a new descriptor takes the lowest free number
    // and could land on 0, 1 or 2.
    holdClosedStandardStreams();
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quadrace: %s (quadrace --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (auto clash = outputOverOwnFile(o)) {
        std::fprintf(stderr, "quadrace: %s\n", clash->c_str());
        return 2;
    }
    installStopSignals();
    int status = runMode(o);
    // What a mode printed (a transcript, "wrote ...") is part of its result, like a file it writes.
    if (std::string why; !standardOutputWritten(why)) {
        std::fprintf(stderr, "quadrace: could not write to standard output (%s).\n", why.c_str());
        // A mode that already failed keeps its own status.
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace qr
