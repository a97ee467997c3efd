#pragma once
// Which keyboard keys drive: steer, gas, brake, hard brake, nitro and pause. The game's own
// choice, the configuration file's [keys] table over it, and the player's choices from the
// settings screen over that (kept by the game, see state/saved_bindings.h). Keys are SDL scancodes, so that the
// bindings sit where the keys are on any keyboard layout; they are written by SDL's key names.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qr {

class Log;
struct GameConfig;

enum class DriveKey { SteerLeft, SteerRight, Gas, Brake, Handbrake, Nitro, Pause };

struct DriveKeyInfo {
    DriveKey action;
    const char* name;      // in the configuration file and the saved key
    const char* caption;   // on the settings screen
    const char* defaults;  // the game's own keys, by name, comma-separated
};
inline constexpr std::array<DriveKeyInfo, 7> kDriveKeys{{
    {DriveKey::SteerLeft, "steer_left", "Steer left", "Left,A"},
    {DriveKey::SteerRight, "steer_right", "Steer right", "Right,D"},
    {DriveKey::Gas, "gas", "Gas", "Up,W"},
    {DriveKey::Brake, "brake", "Brake", "Down,S"},
    {DriveKey::Handbrake, "handbrake", "Hard brake", "Space"},
    {DriveKey::Nitro, "nitro", "Nitro", "Left Shift,Right Shift"},
    {DriveKey::Pause, "pause", "Pause", "P"},
}};

using KeyList = std::vector<int>;  // scancodes

class KeyBindings {
public:
    KeyBindings();  // the game's own keys
    const KeyList& keys(DriveKey a) const { return keys_[index(a)]; }
    bool holds(DriveKey a, int scancode) const;
    void set(DriveKey a, KeyList keys) { keys_[index(a)] = std::move(keys); }
    // `key` alone drives `a`. An action that had it gives it up and takes a's old keys in its
    // place (a swap), so that no key is dropped and every action keeps one. Returns that action.
    std::optional<DriveKey> rebind(DriveKey a, int key);
    // "Up / W"
    std::string text(DriveKey a) const;
    bool operator==(const KeyBindings&) const = default;

    static size_t index(DriveKey a) { return static_cast<size_t>(a); }

private:
    std::array<KeyList, kDriveKeys.size()> keys_;
};

// The bindings in use, and those the configuration gives, which the settings screen returns to.
struct ActiveBindings {
    KeyBindings configured;
    KeyBindings current;
};

// A key's name as files and saved keys write it ("Left Shift"); nullopt for a name no key has.
std::string keyName(int scancode);
std::optional<int> keyFromName(std::string_view name);
// Escape (back) and F3 (the frame-time overlay) stay the game's own.
bool reservedKey(int scancode);
bool isBackKey(int scancode);  // Escape or a device's back key

// Names to keys; nullopt with the reason when a name is unknown or reserved, or there is none.
std::optional<KeyList> parseKeyList(const std::vector<std::string>& names, std::string& why);
// "Left,A" as saved keys hold them, and back.
std::vector<std::string> splitKeyNames(std::string_view saved);
std::string joinKeyNames(const KeyList& keys);

// The game's keys with the configuration's [keys] over them; a bad entry is logged with its
// file and line and that action keeps the game's keys.
KeyBindings bindingsFromConfig(const GameConfig& config, Log& log);
}  // namespace qr
