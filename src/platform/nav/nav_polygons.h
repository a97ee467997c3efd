#pragma once
// The drivable polygons voxelised from a track's triangles: what the navigation mesh caches and
// what its crowd (nav_crowd.h) is made from. The arrays are Recast's polygon mesh and its detail
// mesh, copied out so that they outlive the build.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace qr {

struct NavBuildSettings;

struct NavPolygons {
    static constexpr unsigned short kNone = 0xffff;  // no vertex, no neighbour
    static constexpr unsigned short kDrivable = 1;   // the flag of every drivable polygon

    int vertsPerPoly = 0;
    float bmin[3] = {}, bmax[3] = {};
    float cellSize = 0, cellHeight = 0;
    float walkableHeight = 0, walkableRadius = 0, walkableClimb = 0;
    std::vector<unsigned short> verts;  // 3 per vertex, in cells from bmin
    std::vector<unsigned short> polys;  // 2 * vertsPerPoly per polygon: vertices, then neighbours
    std::vector<unsigned char> areas;
    std::vector<unsigned short> flags;
    std::vector<unsigned int> detailMeshes;  // 4 per polygon: first vertex, vertices, first triangle, triangles
    std::vector<float> detailVerts;          // 3 per vertex, world
    std::vector<unsigned char> detailTris;   // 4 per triangle: 3 vertices of its sub-mesh, edge flags

    int polygonCount() const { return static_cast<int>(areas.size()); }
    Vec3 vertex(int i) const {
        return {bmin[0] + verts[3 * i] * cellSize, bmin[1] + verts[3 * i + 1] * cellHeight,
                bmin[2] + verts[3 * i + 2] * cellSize};
    }
};

// The polygons of the drivable triangles (world coordinates, either winding); false with `why`.
bool buildNavPolygons(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& s,
                      NavPolygons& out, std::string& why);

}  // namespace qr
