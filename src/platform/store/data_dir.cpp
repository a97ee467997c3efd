#include "platform/store/data_dir.h"

#include <cstdlib>

namespace qr {

namespace {
// The base directory variables count only when set to an absolute path.
std::string absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}
}  // namespace

std::string resolveDataDir(const std::optional<std::string>& fromCommandLine) {
    if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
    if (std::string xdg = absoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/quadrace";
    if (std::string home = absoluteEnv("HOME"); !home.empty()) return home + "/.local/share/quadrace";
    return {};
}

}  // namespace qr
