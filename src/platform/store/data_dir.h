#pragma once
// Where the player's files live: the --data-dir folder when given, else $XDG_DATA_HOME/quadrace,
// else ~/.local/share/quadrace. Empty when none of these can be told (no usable environment).
#include <optional>
#include <string>

namespace qr {

std::string resolveDataDir(const std::optional<std::string>& fromCommandLine);

}  // namespace qr
