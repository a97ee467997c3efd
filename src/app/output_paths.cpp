/*
 * Compares each requested output path with the files the game itself uses and returns a refusal
 * message for the first match. The list comes from the options, the data folders, the
 * configuration paths and the running executable. Paths are matched by file identity rather than
 * spelling, and the check has to come before the output is opened.
 */
#include "app/output_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/session_services.h"
#include "platform/config/game_config.h"
#include "platform/core/printable.h"
#include "platform/store/data_dir.h"
#include "platform/store/open_key_store.h"
#include "platform/store/save_lock.h"

namespace fs = std::filesystem;

namespace qr {

namespace {

struct OwnFile {
    fs::path path;
    std::string what;
};

std::vector<OwnFile> ownFiles(const Options& o) {
    std::vector<OwnFile> own;
    std::vector<std::string> dirs;
    if (o.dataDir) dirs.push_back(*o.dataDir);
    // The default folder is listed even when --data-dir names another, so an output aimed at the
    // usual save is caught in such a run too.
    if (std::string player = resolveDataDir(std::nullopt); !player.empty()) dirs.push_back(player);
    for (const std::string& dir : dirs) {
        const fs::path d(dir), save = d / kPrefsFileName;
        own.push_back({save, "the save"});
        for (const char* suffix : {"-wal", "-shm"}) own.push_back({save.string() + suffix, "the save's log"});
        own.push_back({d / kSaveLockFileName, "the save's lock"});
        own.push_back({d / kAnalyticsFileName, "the analytics log"});
        // Saves moved aside are the player's progress too.
        std::error_code ec;
        // The error_code overloads keep a missing folder from throwing; the loop just ends and the
        // fixed names above stay listed.
        for (fs::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().starts_with(std::string(kPrefsFileName) + ".broken"))
                own.push_back({it->path(), "a save moved aside"});
    }
    own.push_back({shippedConfigPath(), "the configuration"});
    if (auto user = userConfigPath()) own.push_back({*user, "the configuration"});
    for (const auto& script : {o.script, o.setup})
        if (script) own.push_back({*script, "the script"});
    own.push_back({"/proc/self/exe", "the game itself"});
    return own;
}

// The same file: one inode when both exist, else the same place once links are followed.
bool sameFile(const fs::path& a, const fs::path& b) {
    struct stat sa {
    }, sb{};
    // Comparing device and inode also catches hard links, and stat follows /proc/self/exe to the
    // running binary.
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ea, eb;
    // weakly_canonical resolves the part that exists and keeps the rest, so a save not yet created
    // can still match by its place.
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ea), ea),
                   cb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    return !ea && !eb && ca == cb;
}

}  // namespace

std::optional<std::string> outputOverOwnFile(const Options& o) {
    const struct {
        const char* option;
        const std::optional<std::string>& path;
    } outputs[] = {{"--report", o.report}, {"--screenshot", o.screenshot}, {"--icon", o.icon}};
    std::vector<OwnFile> own;
    for (const auto& [option, path] : outputs) {
        if (!path || *path == "-") continue;
        // The list always holds the executable, so empty() can only mean that it is not built yet.
        if (own.empty()) own = ownFiles(o);
        for (const OwnFile& f : own)
            if (sameFile(*path, f.path))
                return std::string(option) + " " + printable(*path) + " is " + f.what + " of the game (" +
                       printable(f.path.string()) + "); nothing written";
    }
    return std::nullopt;
}

}  // namespace qr
