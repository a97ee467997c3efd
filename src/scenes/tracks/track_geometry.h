#pragma once
// First on a track entry: the first time the entry is switched on, it hands the entry's drawn
// meshes, colliders and drivable surface their triangles, before any of them starts. A race scene
// then holds the geometry of the tracks it drives, not that of every entry of the four lists.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "scenes/tracks/track_meshes.h"

namespace qr {

// An entry's triangles, kept for the process while it is the last entry switched on, so that a
// restart on the same track makes them once.
struct EntryGeometry {
    TrackMeshes meshes;
    MeshData road;  // the drivable ribbon
};

class TrackGeometry : public Component {
    QR_COMPONENT(TrackGeometry)
public:
    std::function<const EntryGeometry&()> source;
    // What each part takes from the geometry, run once.
    std::vector<std::function<void(const EntryGeometry&)>> fills;

protected:
    void onCreate() override;
};

}  // namespace qr
