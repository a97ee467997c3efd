#pragma once
// Output paths (--report, --screenshot, --icon) that would replace one of the game's own files:
// the save and the files beside it in the data folder, the analytics log, the configuration, the
// script the run plays, the game itself.
#include <optional>
#include <string>

#include "app/options.h"

namespace qr {

// The option and a name for the first output path that is one of the game's own files, as one
// line for the player, or nullopt.
std::optional<std::string> outputOverOwnFile(const Options& o);

}  // namespace qr
