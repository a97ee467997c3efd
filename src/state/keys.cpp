/*
 * Resolves saved keys and tags that arrive as text against the game's tables. Fixed keys come from
 * the header's table, while the drive keys' names are joined from a prefix and each action's name
 * on first use and then kept for the whole run. The lookups only report: an unknown name is logged
 * and still returned as a key or tag.
 */
#include "state/keys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/printable.h"
#include "platform/ui/key_bindings.h"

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
        for (const std::string& n : driveKeyNames()) e.push_back({SavedKey{n}, SavedKind::String});
        return e;
    }();
    return entries;
}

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

// The names are stored in kDriveKeys order, so KeyBindings::index must number the actions in that
// same order, or a binding would be saved under another action's key.
SavedKey driveKeyBinding(DriveKey action) { return SavedKey{driveKeyNames()[KeyBindings::index(action)]}; }

const SavedKeyInfo* findSavedKey(std::string_view name) {
    if (const SavedKeyInfo* e = findIn(kSavedKeys, name)) return e;
    return findIn(driveKeyEntries(), name);
}

SavedKey keyFromText(std::string_view name, Log& log, std::optional<SavedKind> as) {
    const SavedKeyInfo* e = findSavedKey(name);
    // The kind is compared only for a known key and only when the caller gave one. Asking for
    // "coins" as a string logs that it holds an int.
    if (!e) log.debug("Saved key '" + printable(name) + "' is none the game keeps; is it misspelt?");
    else if (as && *as != e->kind)
        log.debug("Saved key '" + printable(name) + "' holds " + kindName(e->kind) + " in the game, not " +
                  kindName(*as) + ".");
    return SavedKey{name};
}

ObjectTag tagFromText(std::string_view name, Log& log) {
    if (std::find(kObjectTags.begin(), kObjectTags.end(), name) == kObjectTags.end())
        log.debug("Tag '" + printable(name) + "' is none the game gives; is it misspelt?");
    // The tag keeps a view of the caller's text, not a copy, so that text must outlive it.
    return ObjectTag{name};
}

}  // namespace qr
