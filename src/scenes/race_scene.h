#pragma once
// Pieces of the "Race" scene that the track content needs from the rest of the scene.
#include <array>
#include <vector>

#include "state/level_catalogue.h"

namespace qr {

class AudioSource;
class ChaseCamera;
class CheckpointBanner;
class Label;
class RaceController;
class RaceReadouts;
class Scene;
class SceneObject;
class UiRect;

inline constexpr int kPlayerQuadCount = 5;
inline constexpr int kTracksPerListInScene = kTracksPerList;

// The racers' dots on the lap bar and the minimap, in racer order (the player's stands out),
// and the ghost's.
inline constexpr std::array<unsigned, 5> kRacerDotColours{0xFFD23CFF, 0xE0503CFF, 0x3C8CE6FF, 0x50C85AFF, 0xB45AD2FF};
inline constexpr unsigned kGhostColour = 0xC8E6FFFF;

struct RaceHud {
    ChaseCamera* camera = nullptr;
    SceneObject* winBanner = nullptr;
    SceneObject* loseBanner = nullptr;
    AudioSource* coinSound = nullptr;
    CheckpointBanner* checkpointBanner = nullptr;
    RaceReadouts* readouts = nullptr;
    Label* ghostCaption = nullptr;
    SceneObject* screen = nullptr;  // the race screen's root
    // Position numbers shown for the player and opponents 1 to 4.
    std::array<Label*, 5> positionLabels{};
    std::array<UiRect*, 5> positionBadges{};  // in the grid's order until the standings move them
};

struct TrackEntryRefs {
    TrackList list;
    int entry;
    RaceController* race;
    const std::vector<SceneObject*>& playerQuads;  // PlayerSpawn's list
    const RaceHud& hud;
};

// The race screen's live read-outs (count-down, place, lap bar, speed, nitro, warnings) on
// `screen`; the count-down shows in `countdownText`.
void buildRaceReadouts(Scene& s, SceneObject& screen, RaceController& race, Label& countdownText, RaceHud& hud);

// Fills one track entry (switched off) with its road, grid, checkpoints, finish line and coins.
void fillTrackEntry(Scene& s, SceneObject& entry, const TrackEntryRefs& refs);

}  // namespace qr
