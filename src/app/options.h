#pragma once
// Command-line options of the `quadrace` executable.
#include <optional>
#include <string>
#include <vector>

namespace qr {

struct Options {
    bool help = false;
    bool version = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> script;
    bool keepGoing = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace qr
