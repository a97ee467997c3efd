/*
 * Records the number of the latest stop signal in one flag, which the handler sets and the running
 * loops poll.
 */
#include "platform/core/stop_signal.h"

#include <csignal>
#include <cstdio>

namespace qr {

namespace {
volatile std::sig_atomic_t gStop = 0;

extern "C" void onStopSignal(int signal) { gStop = signal; }
}  // namespace

void installStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    // Restartable system calls resume after the handler, so the loops learn of a signal by polling
    // the flag.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

bool stoppedWhile(const char* doing, const char* nothing) {
    if (!stopRequested()) return false;
    std::fprintf(stderr, "quadrace: stopped by signal %d while %s; no %s written.\n", stopSignal(), doing, nothing);
    return true;
}

int stopSignal() { return gStop; }

void requestStop(int signal) { gStop = signal; }

}  // namespace qr
