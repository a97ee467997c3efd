/*
 * Records the latest stop request in one flag that loops can poll; the handler only stores a
 * number, as little else is allowed there.
 */
#include "platform/core/stop_signal.h"

#include <csignal>

namespace qr {

namespace {
volatile std::sig_atomic_t gStop = 0;

extern "C" void onStopSignal(int signal) { gStop = signal; }
}  // namespace

void installStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int stopSignal() { return gStop; }

void requestStop(int signal) { gStop = signal; }

}  // namespace qr
