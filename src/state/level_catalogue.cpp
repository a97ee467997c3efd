/*
 * Maps a level number to its fixed row and a race kind to the rules that follow from it. A caller
 * gets a row from levelRow, checks it for null, then passes the row's kind to the small functions
 * below for the display name, field size, clock and finish line. All of it is constant data or
 * pure functions, so calls may come in any order and share no changing state.
 */
#include "state/level_catalogue.h"

namespace qr {

namespace {
using K = RaceKind;
using E = Environment;
using S = Sky;
using T = TrackList;

// Position decides the level: index 0 is level 1, so inserting or moving a row renumbers levels,
// and the trailing numbers must be kept in step by hand. A row too many fails to compile, but a
// row too few does not: the tail is filled with zero values, which read as Classic, ModernEnvDay,
// SkyboxSunny, ModernTrackForward, 0. Sky is set apart from environment, so level 5 has
// GreenEnvDay under SkyboxNight, while the track list is Modern or Green as the environment is in
// each row.
constexpr std::array<LevelRow, kLevelCount> kLevels{{
    {K::Classic, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 0},       // 1
    {K::Classic, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackForward, 0},         // 2
    {K::OneVsOne, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 1},      // 3
    {K::Classic, E::ModernEnvNight, S::SkyboxNight, T::ModernTrackForward, 2},     // 4
    {K::OneVsOne, E::GreenEnvDay, S::SkyboxNight, T::GreenTrackForward, 1},        // 5
    {K::Classic, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackForward, 2},         // 6
    {K::Elimination, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 3},   // 7
    {K::OneVsOne, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackBackward, 0},     // 8
    {K::TimeTrial, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackForward, 3},       // 9
    {K::Classic, E::GreenEnvDay, S::SkyboxNight, T::GreenTrackBackward, 0},        // 10
    {K::Elimination, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackBackward, 1},  // 11
    {K::Classic, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackBackward, 2},      // 12
    {K::OneVsOne, E::GreenEnvDay, S::SkyboxNight, T::GreenTrackBackward, 1},       // 13
    {K::Elimination, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackBackward, 2},    // 14
    {K::Classic, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackBackward, 3},      // 15
    {K::Classic, E::ModernEnvDay, S::SkyboxNight, T::ModernTrackForward, 3},       // 16
    {K::TimeTrial, E::GreenEnvDay, S::SkyboxNight, T::GreenTrackBackward, 3},      // 17
    {K::Classic, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 2},       // 18
    {K::Classic, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 1},       // 19
    {K::TimeTrial, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackForward, 3},       // 20
    {K::Elimination, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackForward, 2},     // 21
    {K::OneVsOne, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 0},      // 22
    {K::Classic, E::ModernEnvDay, S::SkyboxNight, T::ModernTrackBackward, 3},      // 23
    {K::Elimination, E::GreenEnvDay, S::SkyboxNight, T::GreenTrackForward, 1},     // 24
    {K::OneVsOne, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackForward, 0},        // 25
    {K::Classic, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackBackward, 3},        // 26
    {K::TimeTrial, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackBackward, 2},    // 27
    {K::Classic, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackBackward, 1},      // 28
    {K::Classic, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackBackward, 2},        // 29
    {K::OneVsOne, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackBackward, 0},     // 30
    {K::Classic, E::ModernEnvDay, S::SkyboxNight, T::ModernTrackForward, 3},       // 31
    {K::OneVsOne, E::GreenEnvDay, S::SkyboxNight, T::GreenTrackBackward, 1},       // 32
    {K::Classic, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackBackward, 0},        // 33
    {K::Elimination, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 2},   // 34
    {K::OneVsOne, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 1},      // 35
    {K::TimeTrial, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackForward, 0},       // 36
    {K::Classic, E::GreenEnvDay, S::SkyboxNight, T::GreenTrackForward, 1},         // 37
    {K::Elimination, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 0},   // 38
    {K::Classic, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackBackward, 0},      // 39
    {K::OneVsOne, E::GreenEnvDay, S::SkyboxNight, T::GreenTrackForward, 2},        // 40
    {K::Elimination, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackForward, 3},     // 41
    {K::Classic, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackBackward, 1},      // 42
    {K::Classic, E::ModernEnvDay, S::SkyboxNight, T::ModernTrackBackward, 2},      // 43
    {K::TimeTrial, E::GreenEnvDay, S::SkyboxNight, T::GreenTrackBackward, 0},      // 44
    {K::Classic, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackBackward, 3},      // 45
    {K::Classic, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 0},       // 46
    {K::TimeTrial, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackBackward, 1},      // 47
    {K::Elimination, E::GreenEnvDay, S::SkyboxSunny, T::GreenTrackBackward, 2},    // 48
    {K::OneVsOne, E::ModernEnvDay, S::SkyboxSunny, T::ModernTrackForward, 1},      // 49
    {K::Classic, E::ModernEnvDay, S::SkyboxNight, T::ModernTrackForward, 2},       // 50
}};
}  // namespace

const LevelRow* levelRow(int level) {
    // Levels count from 1, so 0 and 51 are the nearest numbers refused. Testing before the
    // subtraction keeps the index within 0..49.
    if (level < 1 || level > kLevelCount) return nullptr;
    // Level 30 gives index 29. The pointer leads into static constant data, so it stays valid for
    // the whole run and the caller must not free it.
    return &kLevels[static_cast<size_t>(level - 1)];
}

std::string_view raceKindName(RaceKind kind) {
    switch (kind) {
    case RaceKind::Classic: return "Classic";
    case RaceKind::TimeTrial: return "Time Trial";
    case RaceKind::OneVsOne: return "One vs One";
    case RaceKind::Elimination: return "Elimination";
    }
    // Reached only by a value outside the enum, such as one cast from an integer. The switch has
    // no default, so a compiler can warn when a new kind lacks a case.
    return "Classic";
}

int racerCount(RaceKind kind) { return kind == RaceKind::OneVsOne ? 2 : 5; }
// Time Trial is timed and also has a finish line, so either can end it; Elimination has no line,
// which leaves the decision to the clock.
bool isTimed(RaceKind kind) { return kind == RaceKind::TimeTrial || kind == RaceKind::Elimination; }
bool hasFinishLine(RaceKind kind) { return kind != RaceKind::Elimination; }

}  // namespace qr
