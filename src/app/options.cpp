#include "app/options.h"

#include <charconv>
#include <cstdlib>

namespace qr {

const char* usageText() {
    return "Usage: quadrace [options]\n"
           "\n"
           "Without options the game opens its window on the main menu.\n"
           "\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --data-dir DIR         keep saves (prefs.db) and the analytics log in DIR instead of\n"
           "                         $XDG_DATA_HOME/quadrace (~/.local/share/quadrace)\n"
           "  --fullscreen           open the window full screen\n"
           "  --size WxH             window (or screenshot) size, default 1280x720\n"
           "\n"
           "Headless modes (no window):\n"
           "  --script FILE          play a scenario script and report its checks\n"
           "  --keep-going           with --script: run on after a failed check\n"
           "  --headless --level N   race level N (1-50) and print a JSON report\n"
           "    --vehicle I          quad bike 0-4 for the race\n"
           "    --autoplay           the computer drives the player's quad bike\n"
           "    --seed S             seed for the race's random choices\n"
           "    --report FILE|-      write the report to FILE (- for standard output)\n"
           "  --screenshot FILE      draw one frame offscreen and write it as PNG\n"
           "    --scene Menu|Race|Ending   the scene to draw (default Menu)\n"
           "    --level N            the level for a race or results screen\n"
           "    --at SECONDS         game time to run before drawing\n";
}

namespace {
template <class T> bool parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    auto value = [&](size_t& i) -> const std::string* {
        if (i + 1 >= args.size()) {
            r.error = args[i] + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    auto integer = [&](size_t& i, auto& slot) {
        const std::string* v = value(i);
        if (!v) return;
        long long n = 0;
        if (!parseNumber(*v, n) || n < 0 || n > 1000000000) r.error = args[i - 1] + " needs a whole number, not '" + *v + "'";
        else slot = static_cast<std::remove_reference_t<decltype(*slot)>>(n);
    };
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--keep-going") o.keepGoing = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--data-dir") { if (auto v = value(i)) o.dataDir = *v; }
        else if (a == "--script") { if (auto v = value(i)) o.script = *v; }
        else if (a == "--report") { if (auto v = value(i)) o.report = *v; }
        else if (a == "--screenshot") { if (auto v = value(i)) o.screenshot = *v; }
        else if (a == "--scene") { if (auto v = value(i)) o.scene = *v; }
        else if (a == "--level") integer(i, o.level);
        else if (a == "--vehicle") integer(i, o.vehicle);
        else if (a == "--seed") integer(i, o.seed);
        else if (a == "--at") {
            if (auto v = value(i)) {
                char* end = nullptr;
                double d = std::strtod(v->c_str(), &end);
                if (end == v->c_str() || *end != '\0' || d < 0) r.error = "--at needs seconds, not '" + *v + "'";
                else o.at = d;
            }
        } else if (a == "--size") {
            if (auto v = value(i)) {
                auto x = v->find('x');
                int w = 0, h = 0;
                if (x == std::string::npos || !parseNumber(v->substr(0, x), w) || !parseNumber(v->substr(x + 1), h) ||
                    w < 64 || h < 64 || w > 16384 || h > 16384)
                    r.error = "--size needs WIDTHxHEIGHT such as 1280x720, not '" + *v + "'";
                else o.size = std::make_pair(w, h);
            }
        } else r.error = "unknown option '" + a + "'";
    }
    return r;
}

}  // namespace qr
