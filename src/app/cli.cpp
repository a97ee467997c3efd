#include "app/cli.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/modes.h"
#include "app/options.h"

namespace qr {

int runCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quadrace: %s\n\n%s", parsed.error.c_str(), usageText());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("quadrace %s\n", QUADRACE_VERSION);
        return 0;
    }
    if (o.script) return runScript(o);
    if (o.headless) return runHeadlessRace(o);
    if (o.screenshot) return runScreenshot(o);
    return runWindow(o);
}

}  // namespace qr
