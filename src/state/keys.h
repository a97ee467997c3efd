#pragma once
// Every saved key and object tag of the game, each spelt once. The spellings are those that saved
// files and scenario scripts already hold: never change one, add a new one instead. Game code names
// keys and tags only through these constants; a key this table does not know is none the game
// keeps, which is worth a line in the debug log wherever a key arrives as text.
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/key_store.h"

namespace qr {

class Log;
enum class DriveKey;

// An object tag: how the race finds its racers, the finish line and the coins.
class ObjectTag {
public:
    constexpr explicit ObjectTag(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }
    constexpr operator std::string_view() const { return name_; }
    friend constexpr bool operator==(ObjectTag a, ObjectTag b) = default;
    friend constexpr bool operator==(ObjectTag a, std::string_view b) { return a.name_ == b; }

private:
    std::string_view name_;
};

enum class SavedKind { Int, Float, String };

namespace saved {
// Progress and balance (int)
inline constexpr SavedKey kCoins{"coins"};                      // the coin balance
inline constexpr SavedKey kLevelNumber{"LevelNumber"};          // the level to race next, 1 to 50
inline constexpr SavedKey kHighestUnlockedLevel{"LockNumber"};  // the highest level unlocked (0 or 1: only the first)
inline constexpr SavedKey kPlayerQuad{"player"};                // the chosen quad bike, 0 to 4
// Settings (int)
inline constexpr SavedKey kSoundMuted{"Sound"};        // non-zero: sound effects off
inline constexpr SavedKey kMusicOn{"Music"};           // non-zero: music on
inline constexpr SavedKey kQuality{"Quality"};         // picture quality, 0 to 2
inline constexpr SavedKey kControlLayout{"controlN"};  // the race's touch control layout
inline constexpr SavedKey kGhostsOff{"ghostsoff"};     // non-zero: no ghost of the best run in races
// First runs (int)
inline constexpr SavedKey kMenuLoads{"onlyone"};               // menu loads: 0, 1, then 2 from the third on
inline constexpr SavedKey kInstructionsSeen{"gameplaystart"};  // non-zero once the first race's instructions closed
// The last race: the player's place (int) and time (float, seconds); the opponents' are in kRacerKeys
inline constexpr SavedKey kPlayerPosition{"PlayerPosition"};
inline constexpr SavedKey kPlayerTime{"playertime"};
// The last race (int): drifts and nitro bursts
inline constexpr SavedKey kDrifts{"skid"};
inline constexpr SavedKey kNitroBursts{"nos"};
// Rating (int stars, string review)
inline constexpr SavedKey kRatingStars{"rateus"};
inline constexpr SavedKey kReview{"info"};
// The player's name (string)
inline constexpr SavedKey kPlayerName{"playername"};
}  // namespace saved

namespace tags {
inline constexpr ObjectTag kPlayer{"Player"};
inline constexpr ObjectTag kFinish{"Finish"};
inline constexpr ObjectTag kCoin{"coin"};
inline constexpr std::array<ObjectTag, 4> kOpponents{
    {ObjectTag{"AI1"}, ObjectTag{"AI2"}, ObjectTag{"AI3"}, ObjectTag{"AI4"}}};
}  // namespace tags

// The five racers in their fixed order (the player, opponents 1 to 4): the tag each carries and
// the keys of its last race.
struct RacerKeys {
    ObjectTag tag;
    SavedKey positionKey;  // int: arrival order at the last checkpoint or the finish line
    SavedKey timeKey;      // float: seconds from the finish line's activation to crossing it
};
inline constexpr std::array<RacerKeys, 5> kRacerKeys{{
    {tags::kPlayer, saved::kPlayerPosition, saved::kPlayerTime},
    {tags::kOpponents[0], SavedKey{"A1Position"}, SavedKey{"a1"}},
    {tags::kOpponents[1], SavedKey{"A2Position"}, SavedKey{"a2"}},
    {tags::kOpponents[2], SavedKey{"A3Position"}, SavedKey{"a3"}},
    {tags::kOpponents[3], SavedKey{"A4Position"}, SavedKey{"a4"}},
}};

// The quad bikes bought in the shop (int, non-zero: owned); the first bike is always owned and has
// no key.
inline constexpr std::array<SavedKey, 4> kBoughtQuadKeys{
    {SavedKey{"quad2"}, SavedKey{"quad3"}, SavedKey{"quad4"}, SavedKey{"quad5"}}};

struct SavedKeyInfo {
    SavedKey key;
    SavedKind kind;
};

// The drive keys the player chose on the settings screen: one string key per action, this and the
// action's name in the configuration file ("key_gas").
inline constexpr std::string_view kDriveKeyPrefix = "key_";
SavedKey driveKeyBinding(DriveKey action);

// Per level (1 to 50): the player's best finishing time (float), the racing times at the
// checkpoints on that run (string, seconds separated by commas) and its ghost (string, as a ghost
// link's text). Level numbers out of range give the first level's keys.
inline constexpr std::string_view kBestTimePrefix = "best_";
inline constexpr std::string_view kBestSplitsPrefix = "splits_";
inline constexpr std::string_view kBestGhostPrefix = "ghost_";
SavedKey bestTimeKey(int level);
SavedKey bestSplitsKey(int level);
SavedKey bestGhostKey(int level);

// Every key the game saves under a fixed name.
inline constexpr std::array kSavedKeys{
    SavedKeyInfo{saved::kCoins, SavedKind::Int},
    SavedKeyInfo{saved::kLevelNumber, SavedKind::Int},
    SavedKeyInfo{saved::kHighestUnlockedLevel, SavedKind::Int},
    SavedKeyInfo{saved::kPlayerQuad, SavedKind::Int},
    SavedKeyInfo{saved::kSoundMuted, SavedKind::Int},
    SavedKeyInfo{saved::kMusicOn, SavedKind::Int},
    SavedKeyInfo{saved::kQuality, SavedKind::Int},
    SavedKeyInfo{saved::kControlLayout, SavedKind::Int},
    SavedKeyInfo{saved::kGhostsOff, SavedKind::Int},
    SavedKeyInfo{saved::kMenuLoads, SavedKind::Int},
    SavedKeyInfo{saved::kInstructionsSeen, SavedKind::Int},
    SavedKeyInfo{saved::kDrifts, SavedKind::Int},
    SavedKeyInfo{saved::kNitroBursts, SavedKind::Int},
    SavedKeyInfo{saved::kRatingStars, SavedKind::Int},
    SavedKeyInfo{saved::kReview, SavedKind::String},
    SavedKeyInfo{saved::kPlayerName, SavedKind::String},
    SavedKeyInfo{kRacerKeys[0].positionKey, SavedKind::Int},
    SavedKeyInfo{kRacerKeys[1].positionKey, SavedKind::Int},
    SavedKeyInfo{kRacerKeys[2].positionKey, SavedKind::Int},
    SavedKeyInfo{kRacerKeys[3].positionKey, SavedKind::Int},
    SavedKeyInfo{kRacerKeys[4].positionKey, SavedKind::Int},
    SavedKeyInfo{kRacerKeys[0].timeKey, SavedKind::Float},
    SavedKeyInfo{kRacerKeys[1].timeKey, SavedKind::Float},
    SavedKeyInfo{kRacerKeys[2].timeKey, SavedKind::Float},
    SavedKeyInfo{kRacerKeys[3].timeKey, SavedKind::Float},
    SavedKeyInfo{kRacerKeys[4].timeKey, SavedKind::Float},
    SavedKeyInfo{kBoughtQuadKeys[0], SavedKind::Int},
    SavedKeyInfo{kBoughtQuadKeys[1], SavedKind::Int},
    SavedKeyInfo{kBoughtQuadKeys[2], SavedKind::Int},
    SavedKeyInfo{kBoughtQuadKeys[3], SavedKind::Int},
};

// Every tag the game gives an object.
inline constexpr std::array kObjectTags{tags::kPlayer,       tags::kFinish,       tags::kCoin,
                                        tags::kOpponents[0], tags::kOpponents[1], tags::kOpponents[2],
                                        tags::kOpponents[3]};

// The entry of a key the game saves, drive keys and level keys included; nullptr for a name the game never uses.
const SavedKeyInfo* findSavedKey(std::string_view name);

// A key that arrives as text (a script's, a scene field's) for one store call; a name the game
// never saves, or one used `as` another kind than the game keeps, gets a line in the debug log, as
// it is most likely a slip. Only the line: the store still reads and writes it, so saved files keep
// whatever they hold.
SavedKey keyFromText(std::string_view name, Log& log, std::optional<SavedKind> as = std::nullopt);
// The same for a tag a script names.
ObjectTag tagFromText(std::string_view name, Log& log);

}  // namespace qr
