#pragma once
// Ghosts on the desktop: `--export-ghost LEVEL FILE` writes the best run's ghost as a link's
// fragment ("#ghost=..."), and `--ghost FILE` reads one back (or takes a link's text itself).
#include <optional>
#include <string>

#include "state/ghost_run.h"

namespace qr {

class KeyStore;

// The ghost that `--ghost` names: the text of the file of that name, else the value itself as a
// link's text. None with one line saying why in `error` when it is no ghost the game can race.
std::optional<GhostRun> loadGhostArgument(const std::string& value, std::string& error);

// Why the player may not race `run` now, or "" when they may: its level must be open.
std::string ghostLevelProblem(const GhostRun& run, const KeyStore& store);

// The text `--export-ghost` writes: the fragment a link to the page carries.
std::string ghostFragment(const std::string& text);

}  // namespace qr
