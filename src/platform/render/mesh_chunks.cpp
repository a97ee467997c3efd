/*
 * Reorders a mesh's triangles so that those in one ground cell lie together, and gives each run a
 * bounding sphere. Vertices are left untouched; only the indices move.
 */
#include "platform/render/mesh_chunks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace qr {

namespace {

struct Bounds {
    // Starts inside out, so the first point added sets both corners.
    Vec3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    void add(Vec3 p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    Vec3 centre() const { return (low + high) * 0.5f; }
    // Half the box's diagonal, enough to hold every corner: a flat 40 by 30 box gives 25.
    float radius() const { return (high - low).length() * 0.5f; }
};

}  // namespace

ChunkedIndices splitIntoCells(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices, float cell) {
    ChunkedIndices out;
    Bounds all;
    for (uint32_t i : indices) all.add(vertices[i]);
    const Vec3 size = all.high - all.low;
    if (indices.empty() || (size.x <= cell && size.z <= cell)) {
        out.indices = indices;
        if (!indices.empty())
            out.chunks.push_back({0, static_cast<uint32_t>(indices.size()), all.centre(), all.radius()});
        return out;
    }
    std::map<std::pair<int, int>, std::vector<uint32_t>> cells;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3 c = (vertices[indices[t]] + vertices[indices[t + 1]] + vertices[indices[t + 2]]) / 3.0f;
        // Floor keeps cells even across zero: with a cell of 40, x = -5 goes to -1 and x = 5 to 0,
        // where a plain cast would merge them.
        auto& dst = cells[{static_cast<int>(std::floor(c.x / cell)), static_cast<int>(std::floor(c.z / cell))}];
        dst.insert(dst.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    out.indices.reserve(indices.size());
    // The map's sorted keys make the order repeatable. Bounds come from the vertices, so a
    // triangle reaching past its cell is still covered.
    for (const auto& [key, tris] : cells) {
        Bounds b;
        for (uint32_t i : tris) b.add(vertices[i]);
        out.chunks.push_back(
            {static_cast<uint32_t>(out.indices.size()), static_cast<uint32_t>(tris.size()), b.centre(), b.radius()});
        out.indices.insert(out.indices.end(), tris.begin(), tris.end());
    }
    return out;
}

}  // namespace qr
