/*
 * Builds the game's configuration from a shipped TOML file and an optional one of the user's, and
 * works out where both should lie. loadGameConfig runs readFile on the shipped file first and the
 * user's second, into one shared map, so a value in the user's file replaces the shipped one.
 * Entries are checked against kKeys as they are read, and problems gather as lines of text. The ad
 * identifiers and links are filled in only if neither file gave an error and no key is missing.
 */
#include "platform/config/game_config.h"

#include <toml++/toml.h>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/printable.h"

namespace qr {

namespace {

// Every key the file may hold, and where its value goes. Lists are the cross-promotion pages.
struct KnownKey {
    const char* table;
    const char* key;
    bool address;  // an http or https address rather than an identifier
    bool list;
};
// A row here makes its key mandatory: loadGameConfig gives an error when neither file supplies it.
// Copying the value into GameConfig is a separate step at the end of that function, so a new key
// needs both.
constexpr KnownKey kKeys[] = {
    {"ads", "app_id", false, false},
    {"ads", "banner_unit", false, false},
    {"ads", "interstitial_unit_1", false, false},
    {"ads", "interstitial_unit_2", false, false},
    {"ads", "video_game_id", false, false},
    {"links", "store_page", true, false},
    {"links", "privacy_policy", true, false},
    {"links", "cross_promotion", true, true},
};

using Values = std::map<std::string, std::vector<std::string>>;  // "table.key" -> value(s)

// Problems of one file, at most a few lines of each kind, then how many more there were.
class Problems {
public:
    // Holds a reference to the caller's list, which must outlive this object because the
    // destructor still writes to it.
    Problems(std::string file, std::vector<std::string>& out) : file_(std::move(file)), out_(out) {}
    // The closing count is written when readFile leaves its scope. Five wrong values give three
    // full lines and then "2 more wrong values".
    ~Problems() {
        for (auto& [kind, n] : counts_)
            if (n > kLinesPerKind)
                out_.push_back(file_ + ": " + std::to_string(n - kLinesPerKind) + " more " + kind +
                               " in this configuration file are not listed");
    }
    Problems(const Problems&) = delete;
    Problems& operator=(const Problems&) = delete;

    void add(const std::string& kind, const std::string& line) {
        // Counts before comparing, so the first three of a kind are listed and later ones only
        // raise the count.
        if (++counts_[kind] <= kLinesPerKind) out_.push_back(line);
    }

private:
    static constexpr int kLinesPerKind = 3;
    std::string file_;
    std::vector<std::string>& out_;
    std::map<std::string, int> counts_;
};
using TableLines = std::map<std::string, int64_t>;  // table -> line of its header

// 1,048,576 bytes; a file of exactly this size is still read.
constexpr size_t kLargestFile = 1 << 20;

std::string where(const std::string& file, const toml::source_region& src) {
    return file + ":" + std::to_string(src.begin.line);
}

// Line `n` (from 1) of `text`, without surrounding blanks, so that the error shows the key;
// control characters escaped and a long line cut.
std::string lineText(const std::string& text, size_t n) {
    std::istringstream in(text);
    std::string line;
    // The loop body is empty because getline itself moves on; after n rounds `line` holds line n.
    for (size_t i = 0; i < n && std::getline(in, line); ++i) {
    }
    const auto b = line.find_first_not_of(" \t\r");
    const auto e = line.find_last_not_of(" \t\r");
    line = b == std::string::npos ? std::string() : line.substr(b, e - b + 1);
    return printableCut(line);
}

// The result points into the constant table, so it stays valid; null means the table has no such
// key.
const KnownKey* findKey(const std::string& table, const std::string& key) {
    for (auto& k : kKeys)
        if (table == k.table && key == k.key) return &k;
    return nullptr;
}

bool tableKnown(const std::string& table) {
    for (auto& k : kKeys)
        if (table == k.table) return true;
    return false;
}

// Checks one value and adds it to `out`; problems go to `errors`.
void readValue(const std::string& file, const KnownKey& known, const toml::node& node, Values& out,
               Problems& problems) {
    const std::string name = std::string(known.table) + "." + known.key;
    // Returns nothing, so a caller can report and leave in one statement, and `text` can add its
    // own false after a comma.
    auto bad = [&](const toml::node& at, const std::string& why) {
        problems.add("wrong values", where(file, at.source()) + ": key '" + name + "' " + why);
    };
    // Copies into `into` only once every check has passed. The address check applies just to keys
    // marked as addresses.
    auto text = [&](const toml::node& n, std::string& into) {
        auto s = n.value<std::string>();
        if (!n.is_string() || !s) return bad(n, "must be a quoted text"), false;
        if (s->empty()) return bad(n, "must not be empty"), false;
        if (known.address && !isWebAddress(*s)) return bad(n, "must be an http:// or https:// address"), false;
        into = *s;
        return true;
    };
    std::vector<std::string> got;
    if (known.list) {
        const toml::array* arr = node.as_array();
        if (!arr)
            return bad(node, "must be a list of " + std::to_string(WebAddresses::kCrossPromotions) + " addresses");
        // The exact length matters later: loadGameConfig copies the addresses by index without
        // checking again.
        if (arr->size() != WebAddresses::kCrossPromotions)
            return bad(node, "must list exactly " + std::to_string(WebAddresses::kCrossPromotions) +
                                 " addresses, not " + std::to_string(arr->size()));
        for (const toml::node& item : *arr) {
            std::string s;
            // One bad item drops the whole list, so `out` never receives part of one.
            if (!text(item, s)) return;
            got.push_back(s);
        }
    } else {
        std::string s;
        if (!text(node, s)) return;
        got.push_back(s);
    }
    // Assigns rather than appends, which is how the user's file overrides the shipped one. A list
    // is replaced as a whole, not merged.
    out[name] = std::move(got);
}

// The [keys] table: each entry a key name or a list of them.
void readKeys(const std::string& file, const toml::table& t, std::vector<ConfiguredKeys>& out) {
    for (auto&& [key, node] : t) {
        // Key names are not judged here. Each entry carries its file and line, so that a later
        // complaint can still point to it.
        ConfiguredKeys k{printableCut(key.str()), {}, where(file, key.source()), {}};
        auto name = [&](const toml::node& n) {
            auto s = n.value<std::string>();
            // A wrong item in a list marks the entry with a problem but keeps the good names
            // around it.
            if (n.is_string() && s) k.names.push_back(*s);
            else
                k.problem = "must be a key name in quotes or a list of them";
        };
        if (const toml::array* arr = node.as_array()) {
            for (const toml::node& item : *arr) name(item);
        } else {
            name(node);
        }
        // Entries of both files pile up in reading order, the shipped ones first; a repeated name
        // does not replace the earlier entry here.
        out.push_back(std::move(k));
    }
}

// Reads one file into `out`. A missing file is an error only when `required`.
void readFile(const std::filesystem::path& path, bool required, Values& out, TableLines& tables,
              std::vector<std::string>& errors, std::vector<std::string>& notes, std::vector<ConfiguredKeys>& keys) {
    const std::string file = printable(path.string());
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before `ec`, because a path that does not exist may set the error code too. An absent
    // user file is normal and ends here silently.
    if (status.type() == std::filesystem::file_type::not_found) {
        if (required) errors.push_back(file + ": the configuration file is missing");
        return;
    }
    // Checked before opening, since opening a pipe could block. Status follows links, so a link to
    // a regular file is accepted.
    if (ec || status.type() != std::filesystem::file_type::regular) {
        errors.push_back(file + ": the configuration file cannot be read: " +
                         (ec ? ec.message()
                          : status.type() == std::filesystem::file_type::directory
                              ? std::string("it is a folder, not a file")
                              : std::string("it is not a regular file")));
        return;
    }
    // Read no more than a configuration could be: a huge file costs neither the memory nor the
    // time, and a file that grows while it is read is no different.
    std::ifstream in(path, std::ios::binary);
    // One byte more than the limit, so that a file that is too large can be told from one that
    // just fits.
    std::string text(kLargestFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with both eof and fail set, which is the usual
    // success; only a failure without eof is an error.
    if (!in.is_open() || (!in.good() && !in.eof())) {
        errors.push_back(file + ": the configuration file cannot be read");
        return;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kLargestFile) {
        // A note, not an error, so an oversized user file leaves the shipped values in force. An
        // oversized shipped file still fails later, through its missing keys.
        notes.push_back(file +
                        ": the configuration file is over 1 MB, far larger than any configuration; it is "
                        "not read and the game keeps its own settings");
        return;
    }
    toml::table root;
    try {
        root = toml::parse(text, path.string());
    } catch (const toml::parse_error& e) {
        errors.push_back(where(file, e.source()) + ": the file is not valid TOML at '" +
                         lineText(text, e.source().begin.line) + "': " + printable(e.description()));
        return;
    }
    // Declared after the parse so that its closing counts follow the listed lines of this same
    // file.
    Problems problems(file, errors);
    for (auto&& [tableKey, tableNode] : root) {
        const std::string table(tableKey.str());
        const toml::table* t = tableNode.as_table();
        // Handled apart from kKeys because its entry names are free. A plain value called "keys"
        // falls through and is reported as unknown.
        if (table == "keys" && t) {
            readKeys(file, *t, keys);
            continue;
        }
        // Also catches a known table name used for a plain value, such as ads = 1.
        if (!tableKnown(table) || !t) {
            problems.add("unknown keys",
                         where(file, tableKey.source()) + ": unknown key '" + printableCut(table) + "'");
            continue;
        }
        // Only the shipped file's headers are kept, since a missing key is reported against that
        // file.
        if (required) tables[table] = static_cast<int64_t>(tableKey.source().begin.line);
        for (auto&& [key, node] : *t) {
            const std::string k(key.str());
            const KnownKey* known = findKey(table, k);
            if (!known) {
                problems.add("unknown keys",
                             where(file, key.source()) + ": unknown key '" + table + "." + printableCut(k) + "'");
                continue;
            }
            readValue(file, *known, node, out, problems);
        }
    }
}

}  // namespace

bool isWebAddress(const std::string& url) {
    auto lower = [&](size_t n) {
        std::string s = url.substr(0, n);
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    size_t hostStart = 0;
    if (lower(7) == "http://") hostStart = 7;
    else if (lower(8) == "https://")
        hostStart = 8;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    // No blanks or control characters anywhere: the address goes to another program as it stands.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

GameConfig loadGameConfig(const std::filesystem::path& shipped, const std::optional<std::filesystem::path>& user) {
    GameConfig cfg;
    Values v;
    TableLines tables;
    // The order is the precedence: what is read second wins.
    readFile(shipped, true, v, tables, cfg.errors, cfg.notes, cfg.keys);
    if (user) {
        TableLines ignored;
        readFile(*user, false, v, ignored, cfg.errors, cfg.notes, cfg.keys);
    }
    for (auto& k : kKeys) {
        const std::string name = std::string(k.table) + "." + k.key;
        // Missing keys are looked at only when reading went well, as a rejected value would
        // otherwise be called missing too. The first one found adds an error itself, so a single
        // missing key is named per load.
        if (v.count(name) || !cfg.errors.empty()) continue;
        auto t = tables.find(k.table);
        cfg.errors.push_back(t == tables.end() ? shipped.string() + ": key '" + name +
                                                     "' is missing, and so is its table [" + k.table + "]"
                                               : shipped.string() + ":" + std::to_string(t->second) + ": key '" + name +
                                                     "' is missing from [" + k.table + "]");
    }
    // On errors the ads and links keep their defaults, so a caller must look at `errors` before
    // using them.
    if (!cfg.errors.empty()) return cfg;

    // front() needs a non-empty list. That holds because the check above found every key, and
    // readValue stores at least one text for a single-valued key.
    auto one = [&](const char* name) { return v[name].front(); };
    cfg.ads = AdIdentifiers{one("ads.app_id"), one("ads.banner_unit"), one("ads.interstitial_unit_1"),
                            one("ads.interstitial_unit_2"), one("ads.video_game_id")};
    WebAddresses links;
    links.storePage = one("links.store_page");
    links.privacyPolicy = one("links.privacy_policy");
    auto& promos = v["links.cross_promotion"];
    for (size_t i = 0; i < links.crossPromotion.size(); ++i) links.crossPromotion[i] = promos[i];
    cfg.links = std::move(links);
    return cfg;
}

std::filesystem::path shippedConfigPath() {
#ifdef __EMSCRIPTEN__
    // The page's files are packed under one folder of its own.
    return std::filesystem::path(QUADRACE_SOURCE_DIR) / "config" / "quadrace.toml";
#else
    // An installed game keeps its file in PREFIX/share/games/quadrace (bin/.. or games/..); a build
    // keeps a copy beside its programs. Without either, the installed place is the one to name.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without /proc (a bare chroot) the executable cannot be placed: a system install's file, then.
    if (ec) return "/usr/share/games/quadrace/quadrace.toml";
    // For a program at /opt/game/bin/play, the installed file is
    // /opt/game/share/games/quadrace/quadrace.toml and the built one
    // /opt/game/bin/config/quadrace.toml.
    const std::filesystem::path dir = exe.parent_path();
    const std::filesystem::path installed = dir.parent_path() / "share" / "games" / "quadrace" / "quadrace.toml";
    const std::filesystem::path built = dir / "config" / "quadrace.toml";
    // The installed file wins when both exist. With neither, its path is returned anyway, so that
    // the "missing" error names it.
    if (!std::filesystem::is_regular_file(installed, ec) && std::filesystem::is_regular_file(built, ec)) return built;
    return installed;
#endif
}

std::optional<std::filesystem::path> userConfigPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path counts; an empty or relative value falls back to HOME, since a
    // relative one would depend on the folder the game was started from.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "quadrace" / "quadrace.toml";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".config" / "quadrace" / "quadrace.toml";
    // Without a usable folder there is no user file, and loadGameConfig skips that step.
    return std::nullopt;
}

}  // namespace qr
