#pragma once
// The executable's modes; each returns the process exit status.
#include "app/options.h"

namespace qr {

int runScript(const Options& o);        // --script FILE
int runHeadlessRace(const Options& o);  // --headless --level N
int runScreenshot(const Options& o);    // --screenshot FILE
int runIcon(const Options& o);          // --icon FILE
int runExportGhost(const Options& o);   // --export-ghost LEVEL FILE
int runWindow(const Options& o);        // the game in its window

}  // namespace qr
