#include "app/options.h"

namespace qr {

const char* usageText() {
    return "Usage: quadrace [options]\n"
           "\n"
           "Options:\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --data-dir DIR         keep saves (prefs.db) and logs in DIR instead of\n"
           "                         $XDG_DATA_HOME/quadrace (~/.local/share/quadrace)\n"
           "  --script FILE          play a scenario script headless and report its checks\n"
           "  --keep-going           with --script: run on after a failed check\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    auto needValue = [&](size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            r.error = name + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--keep-going") o.keepGoing = true;
        else if (a == "--data-dir") o.dataDir = needValue(i, a);
        else if (a == "--script") o.script = needValue(i, a);
        else r.error = "unknown option '" + a + "'";
    }
    return r;
}

}  // namespace qr
