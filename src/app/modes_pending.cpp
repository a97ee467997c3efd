// Modes that this build does not have yet; each says so clearly.
#include <cstdio>

#include "app/modes.h"

namespace qr {

static int notYet(const char* what) {
    std::fprintf(stderr, "quadrace: %s is not part of this build yet.\n", what);
    return 2;
}

int runScreenshot(const Options&) { return notYet("--screenshot"); }
int runWindow(const Options&) { return notYet("The windowed game"); }

}  // namespace qr
