/*
 * Builds the saved-key names that vary by drive action or level, and looks names up among the
 * fixed, per-level and drive-key entries. The name tables are function-local statics, filled on
 * first use and unchanged afterwards, so the strings outlast the calls that hand out keys made
 * from them. Key names arriving as text go through the same lookup, whose outcome decides only
 * what is logged.
 */
#include "state/keys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/printable.h"
#include "platform/ui/key_bindings.h"
#include "state/level_catalogue.h"

namespace qr {

namespace {
// The drive keys' saved names, made once.
const std::array<std::string, kDriveKeys.size()>& driveKeyNames() {
    static const std::array<std::string, kDriveKeys.size()> names = [] {
        std::array<std::string, kDriveKeys.size()> n;
        for (size_t i = 0; i < n.size(); ++i) n[i] = std::string(kDriveKeyPrefix) + kDriveKeys[i].name;
        return n;
    }();
    return names;
}

const std::vector<SavedKeyInfo>& driveKeyEntries() {
    static const std::vector<SavedKeyInfo> entries = [] {
        std::vector<SavedKeyInfo> e;
        // `n` refers to the static array's own string, so the text behind the entry outlives this
        // loop.
        for (const std::string& n : driveKeyNames()) e.push_back({SavedKey{n}, SavedKind::String});
        return e;
    }();
    return entries;
}

// The per-level keys' names and entries, made once: level n is at n - 1 of each prefix's run.
struct LevelKeyTable {
    std::vector<std::string> names;
    std::vector<SavedKeyInfo> entries;
};

// The row order is the `prefix` index that the level key functions pass to levelKey: times 0,
// splits 1, ghosts 2. Moving a row without changing them would hand out another kind's keys.
constexpr std::array<std::pair<std::string_view, SavedKind>, 3> kLevelKeyKinds{{{kBestTimePrefix, SavedKind::Float},
                                                                                {kBestSplitsPrefix, SavedKind::String},
                                                                                {kBestGhostPrefix, SavedKind::String}}};

const LevelKeyTable& levelKeys() {
    static const LevelKeyTable table = [] {
        LevelKeyTable t;
        t.names.reserve(kLevelKeyKinds.size() * kLevelCount);
        for (const auto& [prefix, kind] : kLevelKeyKinds)
            for (int level = 1; level <= kLevelCount; ++level)
                t.names.push_back(std::string(prefix) + std::to_string(level));
        // Entries are made only once `names` has stopped growing, so no string moves after a key
        // is made from it. Index 50 starts the second prefix: 50 / 50 gives row 1, a string.
        for (size_t i = 0; i < t.names.size(); ++i)
            t.entries.push_back({SavedKey{t.names[i]}, kLevelKeyKinds[i / kLevelCount].second});
        return t;
    }();
    return table;
}

SavedKey levelKey(size_t prefix, int level) {
    const int n = level >= 1 && level <= kLevelCount ? level : 1;
    // The ghost of level 3 is at 2 * 50 + 2 = 102, "ghost_3".
    return levelKeys().entries[prefix * kLevelCount + static_cast<size_t>(n - 1)].key;
}

// The result points into `entries`, so pass only a container that outlives its use.
template <class Entries>
const SavedKeyInfo* findIn(const Entries& entries, std::string_view name) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const SavedKeyInfo& e) { return e.key.name() == name; });
    return it == entries.end() ? nullptr : &*it;
}

const char* kindName(SavedKind k) {
    switch (k) {
    case SavedKind::Int: return "an int";
    case SavedKind::Float: return "a float";
    case SavedKind::String: return "a string";
    }
    return "?";
}
}  // namespace

SavedKey bestTimeKey(int level) { return levelKey(0, level); }
SavedKey bestSplitsKey(int level) { return levelKey(1, level); }
SavedKey bestGhostKey(int level) { return levelKey(2, level); }

// Needs KeyBindings::index to number the actions in the order of kDriveKeys, which the names
// follow.
SavedKey driveKeyBinding(DriveKey action) { return SavedKey{driveKeyNames()[KeyBindings::index(action)]}; }

const SavedKeyInfo* findSavedKey(std::string_view name) {
    if (const SavedKeyInfo* e = findIn(kSavedKeys, name)) return e;
    if (const SavedKeyInfo* e = findIn(levelKeys().entries, name)) return e;
    return findIn(driveKeyEntries(), name);
}

SavedKey keyFromText(std::string_view name, Log& log, std::optional<SavedKind> as) {
    const SavedKeyInfo* e = findSavedKey(name);
    if (!e) log.debug("Saved key '" + printable(name) + "' is none the game keeps; is it misspelt?");
    else if (as && *as != e->kind)
        log.debug("Saved key '" + printable(name) + "' holds " + kindName(e->kind) + " in the game, not " +
                  kindName(*as) + ".");
    // Made from the caller's text, not from the entry found, so an unknown name still gives a key.
    return SavedKey{name};
}

ObjectTag tagFromText(std::string_view name, Log& log) {
    if (std::find(kObjectTags.begin(), kObjectTags.end(), name) == kObjectTags.end())
        log.debug("Tag '" + printable(name) + "' is none the game gives; is it misspelt?");
    return ObjectTag{name};
}

}  // namespace qr
