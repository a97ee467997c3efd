#pragma once
// A large mesh (a whole track's road or walls) cut into cells of the ground plane, each with its
// bounding sphere, so that drawing skips cells out of view and lights each cell by the lights
// near it.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace qr {

struct MeshChunk {
    uint32_t first = 0, count = 0;  // a run of indices
    Vec3 centre;
    float radius = 0;
};

struct ChunkedIndices {
    std::vector<uint32_t> indices;  // the mesh's triangles reordered cell by cell
    std::vector<MeshChunk> chunks;
};

// Triangles go to the cell of their centre; a mesh smaller than a cell stays one chunk.
ChunkedIndices splitIntoCells(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices, float cell);

}  // namespace qr
