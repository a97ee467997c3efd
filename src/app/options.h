#pragma once
// Command-line options of the `quadrace` executable.
#include <optional>
#include <string>
#include <vector>

namespace qr {

// The one thing a run does; each mode uses its own options and refuses the others.
enum class Mode { Window, Headless, Script, Screenshot, Icon, ExportGhost, Help, Version };

struct Options {
    Mode mode = Mode::Window;
    bool help = false;
    bool version = false;
    std::optional<std::string> dataDir;
    // --script FILE [--keep-going]
    std::optional<std::string> script;
    bool keepGoing = false;
    // --headless --level N [--vehicle I] [--autoplay] [--report FILE|-]
    bool headless = false;
    std::optional<int> level;
    std::optional<int> vehicle;
    bool autoplay = false;
    std::optional<std::string> report;
    // --screenshot FILE [--scene NAME] [--at SECONDS]
    std::optional<std::string> screenshot;
    std::optional<std::string> scene;
    std::optional<double> at;
    std::optional<std::string> setup;  // --setup SCRIPT: a scenario script sets the screen up instead
    // --icon FILE [--size WxH]
    std::optional<std::string> icon;
    // --export-ghost LEVEL FILE (the level is kept in `level`)
    std::optional<std::string> exportGhostFile;
    // --ghost FILE|LINK: a friend's ghost to race, in the window or headless
    std::optional<std::string> ghost;
    // window
    bool fullscreen = false;
    std::optional<std::pair<int, int>> size;  // --size WxH
};

// The game time a screenshot may run before it draws.
inline constexpr double kMaxScreenshotSeconds = 600.0;

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood; else one line saying why
};

// Reads and checks the whole command line: every value in range, one mode, only that mode's
// options, a usable data folder. Nothing is created or written.
ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace qr
