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
    // --script FILE [--keep-going]
    std::optional<std::string> script;
    bool keepGoing = false;
    // --headless --level N [--vehicle I] [--autoplay] [--seed S] [--report FILE|-]
    bool headless = false;
    std::optional<int> level;
    std::optional<int> vehicle;
    bool autoplay = false;
    std::optional<unsigned> seed;
    std::optional<std::string> report;
    // --screenshot FILE [--scene NAME] [--at SECONDS]
    std::optional<std::string> screenshot;
    std::optional<std::string> scene;
    std::optional<double> at;
    // window
    bool fullscreen = false;
    std::optional<std::pair<int, int>> size;  // --size WxH
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace qr
