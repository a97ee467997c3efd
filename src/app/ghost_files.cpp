/*
 * Moves ghosts between the save, files and the command line. On the way in, an argument becomes
 * text, either a file's contents or the argument itself, and `ghostFromText` decides whether that
 * text is a ghost. On the way out, the text saved for a level goes through the same parser before
 * it is wrapped as a link fragment and written. Loading reports failure through `error`, while
 * exporting prints one line to stderr and returns 1.
 */
#include "app/ghost_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/game_session.h"
#include "app/modes.h"
#include "platform/core/key_store.h"
#include "platform/core/printable.h"
#include "platform/store/data_dir.h"
#include "state/keys.h"

namespace qr {

namespace {
// Far more than any ghost's text; a bigger file is none.
constexpr std::uintmax_t kLargestGhostFile = 256 * 1024;
}  // namespace

std::optional<GhostRun> loadGhostArgument(const std::string& value, std::string& error) {
    std::error_code ec;
    std::string text = value;
    std::string source = "the link's text";
    // With `ec` passed, a value that names no file gives false instead of throwing, so a link's
    // text falls through to the parser.
    if (std::filesystem::is_regular_file(value, ec)) {
        source = "'" + printable(value) + "'";
        const std::uintmax_t size = std::filesystem::file_size(value, ec);
        // The size is checked before reading, so an oversized file is never loaded: 262144 bytes
        // pass, 262145 do not.
        if (ec || size > kLargestGhostFile) {
            error = "--ghost " + source + " is no ghost: it is too large";
            return std::nullopt;
        }
        std::ifstream in(value, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        if (!in) {
            error = "--ghost cannot read " + source + ": " + std::strerror(errno);
            return std::nullopt;
        }
        text = all.str();
    } else if (value.find("ghost=") == std::string::npos && value.find('/') != std::string::npos) {
        // A slash without "ghost=" is taken for a mistyped path, which gets a clearer message than
        // the parser's.
        error = "--ghost '" + printable(value) + "' is neither a file nor a ghost link";
        return std::nullopt;
    }
    std::string why;
    std::optional<GhostRun> run = ghostFromText(text, why);
    if (!run) error = "--ghost " + source + " cannot be raced: " + why;
    return run;
}

std::string ghostLevelProblem(const GhostRun& run, const KeyStore& store) {
    // Level 1 counts as open even when the stored number is 0; a ghost of level 3 is then refused
    // with "levels 1 to 1 are".
    const int open = std::max(1, store.getInt(saved::kHighestUnlockedLevel));
    if (run.level <= open) return "";
    return "the ghost races level " + std::to_string(run.level) + ", which is not open yet (levels 1 to " +
           std::to_string(open) + " are)";
}

std::string ghostFragment(const std::string& text) { return "#ghost=" + text + "\n"; }

int runExportGhost(const Options& o) {
    const std::string dir = resolveDataDir(o.dataDir);
    std::unique_ptr<GameSession> session =
        dir.empty() ? GameSession::withFreshStore() : GameSession::withSavedStore(dir, {}, StoreAccess::Read);
    session->engine().log().setEchoErrors(false);
    const int level = o.level.value_or(1);
    const KeyStore& store = session->store();
    if (!store.has(bestGhostKey(level))) {
        std::fprintf(stderr, "quadrace: level %d has no ghost yet; finish it once to keep one.\n", level);
        return 1;
    }
    const std::string text = store.getString(bestGhostKey(level));
    std::string why;
    // Only the verdict is used; the file gets the saved text itself, not a re-encoded run.
    if (!ghostFromText(text, why)) {
        std::fprintf(stderr, "quadrace: the ghost saved for level %d is damaged (%s); a new best replaces it.\n", level,
                     why.c_str());
        return 1;
    }
    // Written beside the file and moved over it, so a failed write leaves what was there.
    const std::filesystem::path target(*o.exportGhostFile);
    // The same directory keeps the rename within one file system: "out/g.txt" is first written as
    // "out/g.txt.part".
    const std::filesystem::path partial = target.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << ghostFragment(text);
        // Closing flushes the buffered bytes, so a full disk shows up in the test below, before
        // the rename.
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(partial, ec);
            std::fprintf(stderr, "quadrace: cannot write the ghost to %s: %s.\n", printable(target.string()).c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        std::fprintf(stderr, "quadrace: cannot write the ghost to %s.\n", printable(target.string()).c_str());
        return 1;
    }
    return 0;
}

}  // namespace qr
