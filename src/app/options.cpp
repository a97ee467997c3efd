/*
 * Turns the command line into checked Options in two passes over one table of rules. The first
 * pass records each option with its values and settles the mode, then tests the options against
 * that mode, so they may come in any order. The second converts the recorded text into numbers,
 * sizes and names. The first problem stops the work, and the caller gets its message together with
 * default options. The disk is touched only by a stat of the data folder.
 */
#include "app/options.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>

#include "app/script_parser.h"
#include "platform/core/printable.h"
#include "scenes/race_scene.h"
#include "state/level_catalogue.h"

namespace qr {

// The ranges and defaults are plain text here, not built from constants such as
// kMaxScreenshotSeconds, so a changed limit or a new option has to be entered by hand.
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
           "  --size WxH             window (or screenshot) size, 64 to 16384 each, default 1280x720\n"
           "\n"
           "Headless modes (no window):\n"
           "  --script FILE          play a scenario script and report its checks\n"
           "  --keep-going           with --script: run on after a failed check\n"
           "  --headless --level N   race level N (1-50) and print a JSON report\n"
           "    --vehicle I          quad bike 0-4 for the race\n"
           "    --autoplay           the computer drives the player's quad bike\n"
           "    --report FILE|-      write the report to FILE (- for standard output)\n"
           "  --screenshot FILE      draw one frame offscreen and write it as PNG\n"
           "    --scene Menu|Race|Ending   the scene to draw (default Menu)\n"
           "    --level N            the level for a race or results screen\n"
           "    --at SECONDS         game time to run before drawing, 0 to 600\n"
           "    --setup SCRIPT       instead of --scene and --level: play a scenario script, then draw\n"
           "                         the screen where it ended (nothing when a check failed)\n"
           "  --icon FILE            draw the game's icon (256x256 unless --size, from 16x16) as PNG\n"
           "  --export-ghost LEVEL FILE  write the ghost of your best run of LEVEL to FILE, as the part of\n"
           "                         a link to the page after its address (#ghost=...)\n"
           "\n"
           "  --ghost FILE|LINK      in the window or with --headless: race a friend's ghost, from a file\n"
           "                         --export-ghost wrote or a link's text; --headless reports the gap\n";
}

namespace {

// Which modes read an option.
enum Uses : unsigned {
    // One bit per mode, at the mode's position in the enum; take() shifts the same way when it
    // tests them. Window, Screenshot and Icon sit at 0, 3 and 4, so --size carries 1 + 8 + 16 =
    // 25. Help and Version have no bit, which is why --help --level 3 is refused.
    kWindow = 1u << static_cast<int>(Mode::Window),
    kHeadless = 1u << static_cast<int>(Mode::Headless),
    kScript = 1u << static_cast<int>(Mode::Script),
    kScreenshot = 1u << static_cast<int>(Mode::Screenshot),
    kIcon = 1u << static_cast<int>(Mode::Icon),
    kExportGhost = 1u << static_cast<int>(Mode::ExportGhost),
};

struct OptionRule {
    const char* name;
    int values;                   // how many values follow the option
    std::optional<Mode> selects;  // an option that chooses the mode
    // Stays 0 for an option that selects a mode, since take() does not test those.
    unsigned usedBy;
};

// A row makes an option known and says where it is allowed, but its value has no effect until
// convert() reads it. Row order does not matter, as the names are distinct.
constexpr OptionRule kOptionRules[] = {
    {"--help", 0, Mode::Help, 0},
    {"-h", 0, Mode::Help, 0},
    {"--version", 0, Mode::Version, 0},
    {"--script", 1, Mode::Script, 0},
    {"--headless", 0, Mode::Headless, 0},
    {"--screenshot", 1, Mode::Screenshot, 0},
    {"--icon", 1, Mode::Icon, 0},
    {"--export-ghost", 2, Mode::ExportGhost, 0},
    {"--ghost", 1, {}, kWindow | kHeadless},
    {"--data-dir", 1, {}, kWindow | kHeadless | kScript | kExportGhost},
    {"--keep-going", 0, {}, kScript},
    {"--level", 1, {}, kHeadless | kScreenshot},
    {"--vehicle", 1, {}, kHeadless},
    {"--autoplay", 0, {}, kHeadless},  // no --seed: a race makes no random choice
    {"--report", 1, {}, kHeadless},
    {"--scene", 1, {}, kScreenshot},
    {"--at", 1, {}, kScreenshot},
    {"--setup", 1, {}, kScreenshot},
    {"--fullscreen", 0, {}, kWindow},
    {"--size", 1, {}, kWindow | kScreenshot | kIcon},
};

// Names the mode inside the refusal message. The window has no option of its own, so it is put in
// words: "--level is not used with the window".
const char* modeOption(Mode m) {
    switch (m) {
    case Mode::Window: return "the window";
    case Mode::Headless: return "--headless";
    case Mode::Script: return "--script";
    case Mode::Screenshot: return "--screenshot";
    case Mode::Icon: return "--icon";
    case Mode::ExportGhost: return "--export-ghost";
    case Mode::Help: return "--help";
    case Mode::Version: return "--version";
    }
    return "";
}

// Matches the whole name, so neither a shortened option nor --level=3 is found. The pointer leads
// into the constant table and stays valid for the whole run.
const OptionRule* findRule(const std::string& name) {
    for (const OptionRule& s : kOptionRules)
        if (name == s.name) return &s;
    return nullptr;
}

// Whole numbers in plain decimal only, and within [lo, hi].
std::optional<long long> wholeNumber(const std::string& s, long long lo, long long hi) {
    long long n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The end pointer must reach the end of the text, or "12x" would pass as 12. Empty text, a
    // leading space or plus sign, and a number too large for long long come back as an error code.
    // Leading zeros are accepted: "007" gives 7.
    if (ec != std::errc() || p != s.data() + s.size() || n < lo || n > hi) return std::nullopt;
    return n;
}

// A folder the game may use or create: anything else is named now, before a mode opens it.
std::string dataDirProblem(const std::string& dir) {
    if (dir.empty()) return "--data-dir needs a folder, not an empty name";
    struct stat st {};
    // stat follows symbolic links, so a link to a folder is accepted.
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? "" : "--data-dir '" + dir + "' is not a folder";
    // A missing parent folder gives ENOENT too and passes. A plain file in the middle of the path
    // gives another error and is reported below.
    if (errno == ENOENT) return "";  // made when the game first saves
    return "--data-dir '" + dir + "' cannot be used: " + std::strerror(errno);
}

// Serves one command line: take() first, then convert() only if it returned true. It writes into
// the caller's ParsedOptions through references, so that object must outlive it.
class Reader {
public:
    explicit Reader(ParsedOptions& r) : r_(r), o_(r.options) {}

    bool take(const std::vector<std::string>& args) {
        std::optional<std::string> modeName;
        for (size_t i = 0; i < args.size(); ++i) {
            const OptionRule* rule = findRule(args[i]);
            if (!rule) return fail("unknown option '" + printable(args[i]) + "'");
            // Both spellings share one name, so -h --help is reported as given twice and not as
            // two modes.
            const std::string name = rule->name == std::string("-h") ? "--help" : rule->name;
            if (given_.count(name)) return fail(name + " is given twice");
            std::string value;
            if (rule->values > 0) {
                // The last value would sit at i + values, which must be inside args. For
                // --export-ghost 3 that is 0 + 2 against a size of 2, so the file is missing and
                // the line is refused.
                if (i + static_cast<size_t>(rule->values) >= args.size())
                    return fail(name + (rule->values == 1 ? " needs a value" : " needs two values"));
                // The next argument is taken whatever it looks like. That lets --report - work,
                // and --vehicle -1 reach the message about its range.
                value = args[++i];
                if (rule->values == 2) second_[name] = args[++i];
            }
            // An option without values is stored with empty text; for these only the presence of
            // the key counts.
            given_[name] = value;
            order_.push_back(name);
            if (rule->selects) {
                if (modeName) return fail(*modeName + " and " + name + " are two modes; choose one");
                modeName = name;
                o_.mode = *rule->selects;
            }
        }
        // Waits for the end of the line because the mode may come last, as in --level 3
        // --headless. Going by order_ names the first misplaced option as typed. The lookup cannot
        // fail here, since each name came from the table.
        for (const std::string& name : order_) {
            const OptionRule& rule = *findRule(name);
            if (!rule.selects && !(rule.usedBy & (1u << static_cast<int>(o_.mode))))
                return fail(name + " is not used with " + modeOption(o_.mode));
        }
        return true;
    }

    // Relies on take() having settled the mode and refused options that do not belong to it. Each
    // failure returns at once, so the first message is the one kept.
    bool convert() {
        o_.help = o_.mode == Mode::Help;
        o_.version = o_.mode == Mode::Version;
        o_.headless = o_.mode == Mode::Headless;
        o_.keepGoing = given_.count("--keep-going") > 0;
        o_.autoplay = given_.count("--autoplay") > 0;
        o_.fullscreen = given_.count("--fullscreen") > 0;
        if (!text("--script", o_.script, "a script file") || !text("--screenshot", o_.screenshot, "a PNG file") ||
            !text("--icon", o_.icon, "a PNG file") || !text("--report", o_.report, "a file or -") ||
            !text("--setup", o_.setup, "a script file"))
            return false;
        // --at is still allowed with --setup.
        if (o_.setup && (given_.count("--scene") || given_.count("--level")))
            return fail("--setup sets the picture up itself; leave out --scene and --level");
        if (auto v = value("--data-dir")) {
            // The reason quotes the folder name as typed, so the whole message goes through
            // printable().
            if (std::string why = dataDirProblem(*v); !why.empty()) return fail(printable(why));
            o_.dataDir = *v;
        }
        if (auto v = value("--export-ghost")) {
            auto n = wholeNumber(*v, 1, kLevelCount);
            if (!n)
                return fail("--export-ghost takes a level from 1 to " + std::to_string(kLevelCount) + ", not '" +
                            printable(*v) + "'");
            // Shares the field with --level. The two cannot meet, because take() refuses --level
            // in this mode.
            o_.level = static_cast<int>(*n);
            // take() filled this entry together with the first value, so the lookup adds nothing
            // to the map.
            if (second_["--export-ghost"].empty()) return fail("--export-ghost needs a file, not an empty name");
            o_.exportGhostFile = second_["--export-ghost"];
        }
        if (!text("--ghost", o_.ghost, "a ghost file or link")) return false;
        if (auto v = value("--level")) {
            auto n = wholeNumber(*v, 1, kLevelCount);
            if (!n)
                return fail("--level takes a level from 1 to " + std::to_string(kLevelCount) + ", not '" +
                            printable(*v) + "'");
            o_.level = static_cast<int>(*n);
        }
        if (auto v = value("--vehicle")) {
            // Counting starts at 0, so the highest vehicle accepted is one below the count.
            auto n = wholeNumber(*v, 0, kPlayerQuadCount - 1);
            if (!n)
                return fail("--vehicle takes a quad bike from 0 to " + std::to_string(kPlayerQuadCount - 1) +
                            ", not '" + printable(*v) + "'");
            o_.vehicle = static_cast<int>(*n);
        }
        if (auto v = value("--at")) {
            auto d = script::parseNumber(*v);
            if (!d || *d < 0 || *d > kMaxScreenshotSeconds)
                return fail("--at takes 0 to 600 seconds of game time, not '" + printable(*v) + "'");
            o_.at = *d;
        }
        if (auto v = value("--scene")) {
            if (*v != "Menu" && *v != "Race" && *v != "Ending")
                return fail("--scene takes Menu, Race or Ending, not '" + printable(*v) + "'");
            o_.scene = *v;
        }
        if (auto v = value("--size")) {
            // Menus and task bars show icons down to 16x16.
            const long long lo = o_.mode == Mode::Icon ? 16 : 64;
            auto x = v->find('x');
            // For "1280x720" the x is at 4, giving "1280" and "720". Only the first x splits, so
            // "64x64x64" leaves "64x64" as the height, which is no whole number. Without an x both
            // sides stay empty and the text is never cut.
            auto w = x == std::string::npos ? std::nullopt : wholeNumber(v->substr(0, x), lo, 16384);
            auto h = x == std::string::npos ? std::nullopt : wholeNumber(v->substr(x + 1), lo, 16384);
            if (!w || !h)
                return fail("--size takes WIDTHxHEIGHT from " + std::to_string(lo) + "x" + std::to_string(lo) +
                            " to 16384x16384, such as 1280x720, not '" + printable(*v) + "'");
            o_.size = std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
        }
        // A ghost without --level is let through with the level still unset, so the headless mode
        // has to cope with that.
        if (o_.mode == Mode::Headless && !o_.level && !o_.ghost)
            return fail("--headless needs --level with a level from 1 to " + std::to_string(kLevelCount));
        return true;
    }

private:
    // No value means the option was not given; an empty string means it was given with empty text
    // or takes no value.
    std::optional<std::string> value(const char* name) const {
        auto it = given_.find(name);
        return it == given_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // An absent option counts as success and leaves the slot unset, so calls can be chained and
    // false always comes with a message.
    bool text(const char* name, std::optional<std::string>& slot, const char* what) {
        auto v = value(name);
        if (!v) return true;
        if (v->empty()) return fail(std::string(name) + " needs " + what + ", not an empty name");
        slot = *v;
        return true;
    }
    // Always returns false, so a caller can record the message and leave in one statement.
    bool fail(std::string why) {
        r_.error = std::move(why);
        return false;
    }

    ParsedOptions& r_;
    Options& o_;
    std::map<std::string, std::string> given_;
    std::map<std::string, std::string> second_;  // the second value of an option that takes two
    // Names as typed; given_ is sorted by name and cannot tell which came first.
    std::vector<std::string> order_;
};

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Reader reader(r);
    if (reader.take(args)) reader.convert();
    // Throws away what was filled in before the failure. After --headless --level 99, if that is
    // out of range, the mode is back to Window, so a caller must look at the error before it uses
    // the options.
    if (!r.error.empty()) r.options = Options{};
    return r;
}

}  // namespace qr
