#pragma once
// The fixed table of 50 levels: race kind, environment, sky and track entry of each. The race
// scene's start-up and the level list both read it.
#include <array>
#include <string_view>

namespace qr {

enum class RaceKind { Classic, TimeTrial, OneVsOne, Elimination };
enum class Environment { ModernEnvDay, ModernEnvNight, GreenEnvDay, GreenEnvNight };
enum class Sky { SkyboxSunny, SkyboxNight };
enum class TrackList { ModernTrackForward, ModernTrackBackward, GreenTrackForward, GreenTrackBackward };

struct LevelRow {
    RaceKind kind;
    Environment environment;
    Sky sky;
    TrackList track;
    int entry;  // index into the track list, 0..3
};

inline constexpr int kLevelCount = 50;
inline constexpr int kTracksPerList = 4;
inline constexpr float kTimedRaceSeconds = 90.0f;
inline constexpr float kCountUpLimitSeconds = 300.0f;
// Wins move "LevelNumber" on only below this level.
inline constexpr int kLastProgressLevel = 30;

// The row of `level` (1..50), or null for any other number.
const LevelRow* levelRow(int level);

// "Classic", "Time Trial", "One vs One", "Elimination".
std::string_view raceKindName(RaceKind kind);
// Racers taking part, the player included.
int racerCount(RaceKind kind);
bool isTimed(RaceKind kind);
bool hasFinishLine(RaceKind kind);

}  // namespace qr
