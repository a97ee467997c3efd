#pragma once
// What a track looks like, as meshes the renderer draws: ground, road, kerbs, barriers, scenery,
// the finish stripe and checkpoint banners.
#include <memory>

#include "platform/render/mesh.h"
#include "scenes/tracks/track_path.h"

namespace qr {

struct TrackMeshes {
    std::shared_ptr<MeshData> ground, road, kerbs, barriers, props, propTops, finish, banner;
};

TrackMeshes buildTrackMeshes(const TrackLayout& layout, const TrackPath& path, const TrackPlan& plan);

// The drivable surface as triangles (the road ribbon), for the navigation mesh.
MeshData roadSurface(const TrackLayout& layout, const TrackPath& path);

}  // namespace qr
