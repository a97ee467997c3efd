/*
 * Turns loose triangles into the polygons an agent can stand on, by running Recast's stages for a
 * single tile. Triangles are marked by slope, voxelised, filtered, shrunk by the agent's radius,
 * split into regions, traced as contours and joined into polygons with a detail surface for
 * heights. Each stage reads what earlier ones left in the shared RecastBuild, so their order is
 * fixed. The output is written only after the last check, so a failed build leaves it untouched
 * and puts the reason in `why`.
 */
#include "platform/nav/nav_polygons.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_mesh.h"

namespace qr {

namespace {

// Recast's allocations in one place, released together.
struct RecastBuild {
    rcContext ctx{false};
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastBuild() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

template <typename T>
std::vector<T> copied(const T* p, size_t n) {
    return std::vector<T>(p, p + n);
}

}  // namespace

bool buildNavPolygons(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& s,
                      NavPolygons& out, std::string& why) {
    const int nv = static_cast<int>(vertices.size());
    const int nt = static_cast<int>(indices.size() / 3);
    if (nt == 0 || nv < 3) {
        why = "no triangles";
        return false;
    }
    // The slope test below reads vertices through these indices unchecked, so one bad index
    // refuses the whole input.
    for (int i : indices)
        if (i < 0 || i >= nv) {
            why = "a triangle index out of range";
            return false;
        }
    // Reads the vertices as one run of floats, which holds only while Vec3 is exactly three packed
    // floats.
    const float* verts = &vertices[0].x;
    RecastBuild b;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDegrees;
    // Metres become whole voxels, rounded to the strict side: height and radius up, climb down. By
    // default the agent needs ceil(1 / 0.3) = 4 cells of headroom, climbs floor(0.75 / 0.3) = 2
    // cells and keeps ceil(1 / 2) = 1 cell from edges.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    cfg.minRegionArea = s.minRegionCells;
    cfg.mergeRegionArea = s.mergeRegionCells;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    // A margin all round keeps a flat or thin surface from giving an empty grid.
    for (int k = 0; k < 3; ++k) cfg.bmin[k] -= s.cellSize, cfg.bmax[k] += s.cellSize;
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Drivable whatever the winding: a triangle's slope is what counts.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    // A triangle passes when the vertical part of its unit normal, up or down, reaches the cosine
    // of the limit, about 0.766 for 40 degrees. Those that fail are still voxelised, which is how
    // walls come to block the way.
    const float minUp = std::cos(s.maxSlopeDegrees * kDegToRad);
    for (int t = 0; t < nt; ++t) {
        Vec3 a = vertices[indices[3 * t]], bb = vertices[indices[3 * t + 1]], c = vertices[indices[3 * t + 2]];
        Vec3 n = cross(bb - a, c - a);
        float len = n.length();
        if (len > 0 && std::fabs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
    }
    if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a == RC_WALKABLE_AREA; })) {
        why = "no triangle is flat enough to drive on";
        return false;
    }
    if (!rcCreateHeightfield(&b.ctx, *b.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&b.ctx, verts, nv, indices.data(), areas.data(), nt, *b.hf, cfg.walkableClimb)) {
        why = "the triangles could not be voxelised";
        return false;
    }
    // The ledge filter must follow this one, which would otherwise mark spans walkable again that
    // the ledge filter had cleared.
    rcFilterLowHangingWalkableObstacles(&b.ctx, cfg.walkableClimb, *b.hf);
    rcFilterLedgeSpans(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf);
    rcFilterWalkableLowHeightSpans(&b.ctx, cfg.walkableHeight, *b.hf);
    // The first stage to fail ends the chain. Monotone regions need no distance field, so none is
    // built.
    if (!rcBuildCompactHeightfield(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf, *b.chf) ||
        !rcErodeWalkableArea(&b.ctx, cfg.walkableRadius, *b.chf) ||
        !rcBuildRegionsMonotone(&b.ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&b.ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours) ||
        !rcBuildPolyMesh(&b.ctx, *b.contours, cfg.maxVertsPerPoly, *b.polys) ||
        !rcBuildPolyMeshDetail(&b.ctx, *b.polys, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail)) {
        why = "the mesh could not be built from the voxels";
        return false;
    }
    const rcPolyMesh& m = *b.polys;
    if (m.npolys == 0) {
        why = "no drivable surface wide enough for the agent";
        return false;
    }
    // Recast leaves the flags to its caller; without kDrivable the crowd would treat the polygon
    // as a wall.
    for (int i = 0; i < m.npolys; ++i) m.flags[i] = m.areas[i] == RC_WALKABLE_AREA ? NavPolygons::kDrivable : 0;

    out.vertsPerPoly = m.nvp;
    for (int k = 0; k < 3; ++k) out.bmin[k] = m.bmin[k], out.bmax[k] = m.bmax[k];
    out.cellSize = cfg.cs;
    out.cellHeight = cfg.ch;
    out.walkableHeight = s.agentHeight;
    out.walkableRadius = s.agentRadius;
    out.walkableClimb = s.maxClimb;
    const auto np = static_cast<size_t>(m.npolys);
    out.verts = copied(m.verts, 3 * static_cast<size_t>(m.nverts));
    out.polys = copied(m.polys, 2 * static_cast<size_t>(m.nvp) * np);
    out.areas = copied(m.areas, np);
    out.flags = copied(m.flags, np);
    const rcPolyMeshDetail& d = *b.detail;
    out.detailMeshes = copied(d.meshes, 4 * static_cast<size_t>(d.nmeshes));
    out.detailVerts = copied(d.verts, 3 * static_cast<size_t>(d.nverts));
    out.detailTris = copied(d.tris, 4 * static_cast<size_t>(d.ntris));
    return true;
}

}  // namespace qr
