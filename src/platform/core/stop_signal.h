#pragma once
// SIGINT, SIGTERM and SIGHUP (a closed terminal) ask the running mode to stop. Loops that run frames look between
// frames and end cleanly, so that the saved store is closed as on any other exit.
namespace qr {

// Installs the handlers; call once, before any library that would install its own.
void installStopSignals();
// The signal that asked to stop, or 0.
int stopSignal();
inline bool stopRequested() { return stopSignal() != 0; }
// As if the signal had been sent (and 0 to forget it): for the tests of the loops.
void requestStop(int signal);

// A mode's check between two steps: true (after one line on standard error saying the signal
// stopped it while `doing`, and that `nothing` was written) when a stop was asked for.
bool stoppedWhile(const char* doing, const char* nothing);

// The conventional exit status of a run ended by `signal`.
inline int stoppedStatus(int signal) { return 128 + signal; }

}  // namespace qr
