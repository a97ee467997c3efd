/*
 * Translates between SDL scancodes and key names, and works out which keys drive which action. A
 * binding set starts from the defaults in kDriveKeys; bindingsFromConfig then lays the
 * configuration's entries over it and logs those it refuses. Defaults and configured names both go
 * through parseKeyList, so the same rules on unknown, reserved and repeated keys hold for each.
 * Lists given straight to KeyBindings::set are stored without those checks.
 */
#include "platform/ui/key_bindings.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>

#include "platform/config/game_config.h"
#include "platform/core/log.h"
#include "platform/core/printable.h"

namespace qr {

namespace {
// Matches the name exactly, case included. The pointer leads into the constant table, so it stays
// valid for the whole run.
const DriveKeyInfo* infoNamed(std::string_view name) {
    for (const DriveKeyInfo& k : kDriveKeys)
        if (name == k.name) return &k;
    return nullptr;
}

std::string joined(const KeyList& keys, std::string_view separator) {
    std::string s;
    for (int k : keys) {
        if (!s.empty()) s += separator;
        s += keyName(k);
    }
    return s;
}
}  // namespace

std::string joinKeyNames(const KeyList& keys) { return joined(keys, ","); }

std::string keyName(int scancode) {
    const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    return n ? n : "";
}

// SDL wants a terminated string, which a string_view need not be, hence the copy.
std::optional<int> keyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const SDL_Scancode c = SDL_GetScancodeFromName(std::string(name).c_str());
    if (c == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return static_cast<int>(c);
}

bool isBackKey(int scancode) { return scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_AC_BACK; }

bool reservedKey(int scancode) { return isBackKey(scancode) || scancode == SDL_SCANCODE_F3; }

std::vector<std::string> splitKeyNames(std::string_view saved) {
    std::vector<std::string> out;
    size_t start = 0;
    // The <= lets an empty piece at the end through: "Left," gives "Left" and "", and an empty
    // text gives one empty name. parseKeyList then refuses the empty name. Spaces around a comma
    // stay part of the name.
    while (start <= saved.size()) {
        const size_t comma = saved.find(',', start);
        const size_t end = comma == std::string_view::npos ? saved.size() : comma;
        out.emplace_back(saved.substr(start, end - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// All or nothing: one bad name refuses the whole list. `why` is written only on failure.
std::optional<KeyList> parseKeyList(const std::vector<std::string>& names, std::string& why) {
    KeyList keys;
    for (const std::string& n : names) {
        const std::optional<int> k = keyFromName(n);
        if (!k) return why = "'" + printableCut(n) + "' is not the name of a key", std::nullopt;
        if (reservedKey(*k)) return why = "'" + printableCut(n) + "' is kept for the game's own use", std::nullopt;
        // A key named twice is kept once, at its first place, so the order of the names survives.
        if (std::find(keys.begin(), keys.end(), *k) == keys.end()) keys.push_back(*k);
    }
    if (keys.empty()) return why = "names no key", std::nullopt;
    return keys;
}

KeyBindings::KeyBindings() {
    for (const DriveKeyInfo& k : kDriveKeys) {
        std::string why;
        // A default list that did not parse would leave its action with no keys, and the reason is
        // dropped here.
        keys_[index(k.action)] = parseKeyList(splitKeyNames(k.defaults), why).value_or(KeyList{});
    }
}

bool KeyBindings::holds(DriveKey a, int scancode) const {
    const KeyList& k = keys(a);
    return std::find(k.begin(), k.end(), scancode) != k.end();
}

std::optional<DriveKey> KeyBindings::rebind(DriveKey a, int key) {
    std::optional<DriveKey> gaveUp;
    // A copy, because a's own list is replaced only at the end. With Gas on Up, W and Brake on
    // Down, S, rebinding Gas to Down leaves Brake with S, Up, W and Gas with Down alone, and
    // returns Brake.
    KeyList handedOver = keys(a);
    // The new key stays with a, so it must not be handed over along with the old ones.
    handedOver.erase(std::remove(handedOver.begin(), handedOver.end(), key), handedOver.end());
    for (const DriveKeyInfo& other : kDriveKeys) {
        if (other.action == a || !holds(other.action, key)) continue;
        KeyList& k = keys_[index(other.action)];
        k.erase(std::remove(k.begin(), k.end(), key), k.end());
        // A swap: the action that gave the key up takes a's old keys, once; any other left
        // with none takes them too, so no key is dropped and no action is left without one.
        if (!gaveUp || k.empty())
            for (int o : handedOver)
                if (std::find(k.begin(), k.end(), o) == k.end()) k.push_back(o);
        if (!gaveUp) gaveUp = other.action;
    }
    set(a, {key});
    return gaveUp;
}

std::string KeyBindings::text(DriveKey a) const { return joined(keys(a), " / "); }

namespace {

// One key on two actions does both at each press. The file may mean it, so it is kept, and told:
// one line for each key two actions share where the file set at least one of them.
void reportClashes(const KeyBindings& b, const std::array<std::string, kDriveKeys.size()>& setAt, Log& log) {
    // setAt is filled by KeyBindings::index but read here by table position, so kDriveKeys must
    // keep the order of the DriveKey enum. Starting j after i visits each pair once.
    for (size_t i = 0; i < kDriveKeys.size(); ++i)
        for (size_t j = i + 1; j < kDriveKeys.size(); ++j) {
            // Names the later action's entry when the file set both. With neither set the pair
            // shares keys only through the defaults, and nothing is logged.
            const std::string& where = !setAt[j].empty() ? setAt[j] : setAt[i];
            if (where.empty()) continue;
            for (int key : b.keys(kDriveKeys[i].action))
                if (b.holds(kDriveKeys[j].action, key))
                    log.error(where + ": key '" + printable(keyName(key)) + "' drives both " + kDriveKeys[i].caption +
                              " and " + kDriveKeys[j].caption + "; a press does both.");
        }
}

}  // namespace

KeyBindings bindingsFromConfig(const GameConfig& config, Log& log) {
    // A file of many unknown names gets a few lines and a count, not one line each.
    constexpr int kUnknownLines = 3;
    int unknown = 0;
    KeyBindings b;
    std::array<std::string, kDriveKeys.size()> setAt;  // where the file set each action
    for (const ConfiguredKeys& entry : config.keys) {
        const DriveKeyInfo* info = infoNamed(entry.action);
        if (!info) {
            if (++unknown <= kUnknownLines)
                log.error(entry.where + ": unknown key 'keys." + entry.action +
                          "'; the keyboard keeps its other keys.");
            continue;
        }
        // An entry that already carries a problem is not parsed; that problem becomes the logged
        // reason.
        std::string why = entry.problem;
        std::optional<KeyList> keys = why.empty() ? parseKeyList(entry.names, why) : std::nullopt;
        if (!keys) {
            log.error(entry.where + ": key 'keys." + entry.action + "' " + why + "; " + info->caption + " stays on " +
                      b.text(info->action) + ".");
            continue;
        }
        // Of two good entries for one action the later wins, and a bad one after a good one leaves
        // the good one's keys in place.
        b.set(info->action, std::move(*keys));
        setAt[KeyBindings::index(info->action)] = entry.where;
    }
    reportClashes(b, setAt, log);
    // Counting goes on past the limit for this line: five unknown names give three lines and then
    // "2 more".
    if (unknown > kUnknownLines)
        log.error(std::to_string(unknown - kUnknownLines) + " more unknown keys in [keys] are not listed.");
    return b;
}

}  // namespace qr
