#include "platform/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"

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

constexpr unsigned short kDrivable = 1;

std::map<std::string, std::vector<unsigned char>>& tileCache() {
    static std::map<std::string, std::vector<unsigned char>> cache;
    return cache;
}

// The finished tile, or empty with `why` set.
std::vector<unsigned char> buildTile(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                     const NavBuildSettings& s, std::string& why) {
    const int nv = static_cast<int>(vertices.size());
    const int nt = static_cast<int>(indices.size() / 3);
    if (nt == 0 || nv < 3) {
        why = "no triangles";
        return {};
    }
    for (int i : indices)
        if (i < 0 || i >= nv) {
            why = "a triangle index out of range";
            return {};
        }
    const float* verts = &vertices[0].x;
    RecastBuild b;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDegrees;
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
    const float minUp = std::cos(s.maxSlopeDegrees * kDegToRad);
    for (int t = 0; t < nt; ++t) {
        Vec3 a = vertices[indices[3 * t]], bb = vertices[indices[3 * t + 1]], c = vertices[indices[3 * t + 2]];
        Vec3 n = cross(bb - a, c - a);
        float len = n.length();
        if (len > 0 && std::fabs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
    }
    if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a == RC_WALKABLE_AREA; })) {
        why = "no triangle is flat enough to drive on";
        return {};
    }
    if (!rcCreateHeightfield(&b.ctx, *b.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&b.ctx, verts, nv, indices.data(), areas.data(), nt, *b.hf, cfg.walkableClimb)) {
        why = "the triangles could not be voxelised";
        return {};
    }
    rcFilterLowHangingWalkableObstacles(&b.ctx, cfg.walkableClimb, *b.hf);
    rcFilterLedgeSpans(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf);
    rcFilterWalkableLowHeightSpans(&b.ctx, cfg.walkableHeight, *b.hf);
    if (!rcBuildCompactHeightfield(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf, *b.chf) ||
        !rcErodeWalkableArea(&b.ctx, cfg.walkableRadius, *b.chf) ||
        !rcBuildRegionsMonotone(&b.ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&b.ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours) ||
        !rcBuildPolyMesh(&b.ctx, *b.contours, cfg.maxVertsPerPoly, *b.polys) ||
        !rcBuildPolyMeshDetail(&b.ctx, *b.polys, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail)) {
        why = "the mesh could not be built from the voxels";
        return {};
    }
    if (b.polys->npolys == 0) {
        why = "no drivable surface wide enough for the agent";
        return {};
    }
    for (int i = 0; i < b.polys->npolys; ++i)
        b.polys->flags[i] = b.polys->areas[i] == RC_WALKABLE_AREA ? kDrivable : 0;

    dtNavMeshCreateParams p{};
    p.verts = b.polys->verts;
    p.vertCount = b.polys->nverts;
    p.polys = b.polys->polys;
    p.polyAreas = b.polys->areas;
    p.polyFlags = b.polys->flags;
    p.polyCount = b.polys->npolys;
    p.nvp = b.polys->nvp;
    p.detailMeshes = b.detail->meshes;
    p.detailVerts = b.detail->verts;
    p.detailVertsCount = b.detail->nverts;
    p.detailTris = b.detail->tris;
    p.detailTriCount = b.detail->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    rcVcopy(p.bmin, b.polys->bmin);
    rcVcopy(p.bmax, b.polys->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        why = "the mesh has too many polygons for one tile";
        return {};
    }
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

}  // namespace

NavMesh::NavMesh(Scene& scene) : scene_(&scene) { agents_.reserve(kMaxAgents); }

NavMesh::~NavMesh() {
    dtFreeCrowd(crowd_);
    dtFreeNavMesh(mesh_);
    dtFreeNavMeshQuery(query_);
}

NavMesh& NavMesh::in(Scene& scene) {
    if (auto* m = scene.system<NavMesh>()) return *m;
    return scene.addSystem<NavMesh>(scene);
}

bool NavMesh::build(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& settings) {
    std::string why;
    std::vector<unsigned char> tile = buildTile(vertices, indices, settings, why);
    if (tile.empty()) {
        scene_->engine().log().error("Navigation mesh not built: " + why + "; racers' agents stay off the mesh.");
        return false;
    }
    settings_ = settings;
    return adopt(tile);
}

bool NavMesh::buildCached(const std::string& key, const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                          const NavBuildSettings& settings) {
    return buildGathered(vertices, indices, key, settings, false);
}

namespace {

void gather(const SceneObject& o, std::vector<Vec3>& verts, std::vector<int>& tris) {
    if (!o.activeInScene()) return;
    for (auto& comp : o.components()) {
        auto* c = dynamic_cast<const Collider*>(comp.get());
        if (!c || c->isTrigger || c->type != BodyType::Static || !c->enabled()) continue;
        const int base = static_cast<int>(verts.size());
        if (c->shape == ShapeKind::Box) {
            const Vec3 h = c->size * 0.5f;
            for (int k = 0; k < 8; ++k)
                verts.push_back(o.transformPoint(c->center + Vec3{k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z}));
            // The top and the four sides; nothing drives on a box's underside.
            const int faces[5][4] = {{2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}};
            for (const auto& f : faces)
                for (int i : {f[0], f[1], f[2], f[0], f[2], f[3]}) tris.push_back(base + i);
        } else if (c->shape == ShapeKind::Mesh && c->inWorld()) {  // in the world: its triangles were sound
            for (Vec3 v : c->vertices) verts.push_back(o.transformPoint(v));
            for (int i : c->indices) tris.push_back(base + i);
        }
    }
    for (const SceneObject* child : o.children()) gather(*child, verts, tris);
}

// A key for a set of triangles and the settings they are built with.
std::string geometryKey(const std::vector<Vec3>& verts, const std::vector<int>& tris, const NavBuildSettings& s) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(verts.data(), verts.size() * sizeof(Vec3));
    mix(tris.data(), tris.size() * sizeof(int));
    mix(&s, sizeof(s));
    return "geometry:" + std::to_string(h);
}

}  // namespace

bool NavMesh::buildGathered(const std::vector<Vec3>& verts, const std::vector<int>& tris, std::string key,
                            const NavBuildSettings& settings, bool quiet) {
    if (key.empty()) key = geometryKey(verts, tris, settings);
    auto& cache = tileCache();
    if (auto it = cache.find(key); it != cache.end()) {
        settings_ = settings;
        return adopt(it->second);
    }
    std::string why;
    std::vector<unsigned char> tile = buildTile(verts, tris, settings, why);
    if (tile.empty()) {
        if (!quiet)
            scene_->engine().log().error("Navigation mesh not built: " + why + "; racers' agents stay off the mesh.");
        return false;
    }
    settings_ = settings;
    return adopt(cache.emplace(std::move(key), std::move(tile)).first->second);
}

bool NavMesh::buildFromColliders(SceneObject& root, const std::string& cacheKey, const NavBuildSettings& settings) {
    if (!cacheKey.empty()) {
        if (auto it = tileCache().find(cacheKey); it != tileCache().end()) {
            settings_ = settings;
            return adopt(it->second);
        }
    }
    std::vector<Vec3> verts;
    std::vector<int> tris;
    gather(root, verts, tris);
    return buildGathered(verts, tris, cacheKey, settings, false);
}

bool NavMesh::buildFromScene(const NavBuildSettings& settings) {
    std::vector<Vec3> verts;
    std::vector<int> tris;
    for (auto& o : scene_->objects())
        if (!o->parent()) gather(*o, verts, tris);
    return buildGathered(verts, tris, {}, settings, true);
}

bool NavMesh::adopt(const std::vector<unsigned char>& tile) {
    for (NavAgent* a : agents_) a->index_ = -1;
    dtFreeCrowd(crowd_);
    dtFreeNavMesh(mesh_);
    dtFreeNavMeshQuery(query_);
    crowd_ = nullptr;
    polygons_ = 0;
    // The mesh patches its tile in place, so every scene gets its own copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile.data(), tile.size());
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    if (dtStatusFailed(mesh_->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA)) ||
        dtStatusFailed(query_->init(mesh_, 2048)) || !crowd_->init(kMaxAgents, settings_.agentRadius * 2, mesh_)) {
        scene_->engine().log().error("Navigation mesh could not be loaded; racers' agents stay off the mesh.");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return false;
    }
    const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    polygons_ = t && t->header ? t->header->polyCount : 0;
    for (NavAgent* a : agents_) place(*a);
    return true;
}

bool NavMesh::nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const {
    if (!crowd_) return false;
    dtPolyRef ref = 0;
    float out[3];
    query_->findNearestPoly(&p.x, &halfExtents.x, crowd_->getFilter(0), &ref, out);
    if (!ref) return false;
    onMesh = {out[0], out[1], out[2]};
    return true;
}

void NavMesh::join(NavAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    place(a);
}

void NavMesh::leave(NavAgent& a) {
    if (crowd_ && a.index_ >= 0) crowd_->removeAgent(a.index_);
    a.index_ = -1;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

dtCrowdAgentParams NavMesh::paramsOf(NavAgent& a) {
    a.applied_[0] = a.radius, a.applied_[1] = a.speed, a.applied_[2] = a.acceleration, a.applied_[3] = a.height;
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    p.collisionQueryRange = 0.01f;  // no neighbours: agents never collide with or steer around each other
    p.pathOptimizationRange = a.radius * 30.0f;
    p.separationWeight = 0;  // never pushes anyone
    p.updateFlags = 0;       // no avoidance, no separation
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

void NavMesh::place(NavAgent& a) {
    if (!crowd_ || a.index_ >= 0) return;
    if (!a.object().activeInScene()) return;
    dtCrowdAgentParams p = paramsOf(a);
    Vec3 pos = a.object().position();
    a.index_ = crowd_->addAgent(&pos.x, &p);
    a.written_ = a.object().localPosition();
    if (a.index_ >= 0) follow(a);
    if (a.index_ >= 0 && a.hasDestination_) {
        a.hasDestination_ = false;
        a.setDestination(a.destination_);
    }
}

void NavMesh::follow(NavAgent& a) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.index_);
    const Vec3 p = a.object().position();
    const float dx = ag->npos[0] - p.x, dz = ag->npos[2] - p.z;
    if (ag->state == DT_CROWDAGENT_STATE_WALKING && dx * dx + dz * dz < 100.0f) {
        // A short move: slide along the surface and keep the path.
        ag->corridor.movePosition(&p.x, query_, crowd_->getFilter(0));
        dtVcopy(ag->npos, ag->corridor.getPos());
    } else {
        // Far, or off the mesh until now: start again where it stands.
        const float ext[3] = {a.radius * 2 + 1, a.height + 2, a.radius * 2 + 1};
        dtPolyRef ref = 0;
        float at[3];
        query_->findNearestPoly(&p.x, ext, crowd_->getFilter(0), &ref, at);
        if (!ref) {
            ag->state = DT_CROWDAGENT_STATE_INVALID;
            return;
        }
        ag->corridor.reset(ref, at);
        ag->boundary.reset();
        dtVcopy(ag->npos, at);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        if (a.hasDestination_) {
            a.hasDestination_ = false;
            a.setDestination(a.destination_);
        }
    }
    ag->nvel[0] = ag->nvel[1] = ag->nvel[2] = 0;
    // The mesh point found must be where the object stands, not merely the nearest one about.
    const float ox = ag->npos[0] - p.x, oy = ag->npos[1] - p.y, oz = ag->npos[2] - p.z;
    if (ox * ox + oz * oz > (a.radius + 0.5f) * (a.radius + 0.5f) || std::fabs(oy) > a.height + settings_.maxClimb)
        ag->state = DT_CROWDAGENT_STATE_INVALID;
}

void NavMesh::refresh(NavAgent& a) {
    if (!crowd_ || a.index_ < 0) return;
    dtCrowdAgentParams p = paramsOf(a);
    crowd_->updateAgentParameters(a.index_, &p);
}

bool NavMesh::standing(const NavAgent& a) const {
    if (!crowd_ || a.index_ < 0) return false;
    const dtCrowdAgent* ag = crowd_->getAgent(a.index_);
    return ag && ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMesh::headFor(NavAgent& a, Vec3 target) {
    if (!standing(a)) return false;
    // The same target again keeps the path already planned.
    if (a.hasDestination_ && (a.destination_ - target).lengthSquared() < 1e-4f) return true;
    const float ext[3] = {8, 20, 8};
    dtPolyRef ref = 0;
    float at[3];
    query_->findNearestPoly(&target.x, ext, crowd_->getFilter(0), &ref, at);
    if (!ref || !crowd_->requestMoveTarget(a.index_, ref, at)) return false;
    a.destination_ = target;
    a.hasDestination_ = true;
    return true;
}

void NavMesh::physicsStep(float dt) {
    if (!crowd_ && !triedOnItsOwn_ && !agents_.empty()) {
        triedOnItsOwn_ = true;
        buildFromScene();
    }
    if (!crowd_) return;
    for (NavAgent* a : agents_) {
        if (a->index_ < 0) continue;
        if (a->applied_[0] != a->radius || a->applied_[1] != a->speed || a->applied_[2] != a->acceleration ||
            a->applied_[3] != a->height)
            refresh(*a);
        if (!(a->object().localPosition() == a->written_)) follow(*a);
    }
    crowd_->update(dt, nullptr);
    for (NavAgent* a : agents_) {
        if (a->index_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->index_);
        if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        SceneObject& o = a->object();
        o.setPosition({ag->npos[0], ag->npos[1], ag->npos[2]});
        const float vx = ag->vel[0], vz = ag->vel[2];
        if (vx * vx + vz * vz > 1e-4f) {
            // Turn toward the way it walks, no faster than its angular speed.
            const float want = std::atan2(vx, vz) / kDegToRad;
            const float have = o.rotation().yawDegrees();
            const float diff = std::remainder(want - have, 360.0f);
            const float turn = std::clamp(diff, -a->angularSpeed * dt, a->angularSpeed * dt);
            o.setRotation(Quat::angleAxis(have + turn, kUp));
        }
        a->written_ = o.localPosition();
    }
}

}  // namespace qr
