#pragma once
// Which layout and direction each entry of the four track lists drives.
#include "scenes/tracks/track_layout.h"
#include "state/level_catalogue.h"

namespace qr {

struct TrackSelection {
    const TrackLayout* layout;
    Direction direction;
};

TrackSelection trackSelection(TrackList list, int entry);

}  // namespace qr
