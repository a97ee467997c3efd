// The crowd of a platform with Detour: its navigation mesh, query and crowd.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_polygons.h"

namespace qr {

namespace {

// Used both for adding an agent and for updating one, so the two cannot drift apart.
dtCrowdAgentParams detourParams(const NavAgentParams& a) {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.maxAcceleration;
    p.maxSpeed = a.maxSpeed;
    p.collisionQueryRange = 0.01f;  // no neighbours: agents never collide with or steer around each other
    // Scales with the agent: a radius of 0.5 gives a range of 15.
    p.pathOptimizationRange = a.radius * 30.0f;
    p.separationWeight = 0;  // never pushes anyone
    p.updateFlags = 0;       // no avoidance, no separation
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

class DetourCrowd final : public NavCrowd {
public:
    // Frees the users before what they use: crowd, then query, then mesh. Detour's free functions
    // accept null, so this also works after an init that stopped early.
    ~DetourCrowd() override {
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
    }

    // Turns the polygons into one Detour tile and loads mesh, query and crowd from it. On false,
    // `why` is set and the object is only fit to be destroyed.
    bool init(const NavPolygons& m, int maxAgents, float maxAgentRadius, std::string& why) {
        dtNavMeshCreateParams p{};
        p.verts = m.verts.data();
        // Counts are in elements, not array entries: 12 floats make 4 vertices.
        p.vertCount = static_cast<int>(m.verts.size() / 3);
        p.polys = m.polys.data();
        p.polyAreas = m.areas.data();
        p.polyFlags = m.flags.data();
        p.polyCount = m.polygonCount();
        p.nvp = m.vertsPerPoly;
        p.detailMeshes = m.detailMeshes.data();
        p.detailVerts = m.detailVerts.data();
        p.detailVertsCount = static_cast<int>(m.detailVerts.size() / 3);
        p.detailTris = m.detailTris.data();
        // Each detail triangle takes four bytes, three vertex indices and one of edge flags.
        p.detailTriCount = static_cast<int>(m.detailTris.size() / 4);
        p.walkableHeight = m.walkableHeight;
        p.walkableRadius = m.walkableRadius;
        p.walkableClimb = m.walkableClimb;
        dtVcopy(p.bmin, m.bmin);
        dtVcopy(p.bmax, m.bmax);
        p.cs = m.cellSize;
        p.ch = m.cellHeight;
        // The bounding volume tree lets nearest-polygon searches skip most of the tile.
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&p, &data, &size)) {
            why = "the mesh has too many polygons for one tile";
            return false;
        }
        mesh_ = dtAllocNavMesh();
        query_ = dtAllocNavMeshQuery();
        crowd_ = dtAllocCrowd();
        // The order matters, as query and crowd need an initialised mesh. DT_TILE_FREE_DATA hands
        // `data` to the mesh, which frees it with the tile; 2048 caps the query's search nodes.
        if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA)) || dtStatusFailed(query_->init(mesh_, 2048)) ||
            !crowd_->init(maxAgents, maxAgentRadius, mesh_)) {
            why = "the mesh could not be loaded";
            return false;
        }
        polygons_ = m.polygonCount();
        return true;
    }

    int polygonCount() const override { return polygons_; }

    bool nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const override {
        dtPolyRef ref = 0;
        float out[3];
        query_->findNearestPoly(&p.x, &halfExtents.x, crowd_->getFilter(0), &ref, out);
        // Success is judged by the polygon reference; without one, onMesh is left untouched.
        if (!ref) return false;
        onMesh = {out[0], out[1], out[2]};
        return true;
    }

    int add(Vec3 position, const NavAgentParams& params) override {
        dtCrowdAgentParams p = detourParams(params);
        return crowd_->addAgent(&position.x, &p);
    }
    void remove(int agent) override { crowd_->removeAgent(agent); }
    void setParams(int agent, const NavAgentParams& params) override {
        dtCrowdAgentParams p = detourParams(params);
        crowd_->updateAgentParameters(agent, &p);
    }

    NavAgentPose pose(int agent) const override {
        const dtCrowdAgent* ag = crowd_->getAgent(agent);
        // An index out of range or a free slot yields the default pose, which is not walking.
        if (!ag || !ag->active) return {};
        return {{ag->npos[0], ag->npos[1], ag->npos[2]},
                {ag->vel[0], ag->vel[1], ag->vel[2]},
                ag->state == DT_CROWDAGENT_STATE_WALKING};
    }

    // The corridor moves along the surface and may stop short of `to` at an edge. The agent's
    // position is then copied from it, because the two must agree.
    void slide(int agent, Vec3 to) override {
        dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
        ag->corridor.movePosition(&to.x, query_, crowd_->getFilter(0));
        dtVcopy(ag->npos, ag->corridor.getPos());
        dtVset(ag->nvel, 0, 0, 0);
    }

    bool reset(int agent, Vec3 at, Vec3 halfExtents) override {
        dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
        dtPolyRef ref = 0;
        float on[3];
        query_->findNearestPoly(&at.x, &halfExtents.x, crowd_->getFilter(0), &ref, on);
        if (!ref) {
            ag->state = DT_CROWDAGENT_STATE_INVALID;
            return false;
        }
        // Drops the old path down to the one polygon found, so a caller that still wants its
        // destination must request it again.
        ag->corridor.reset(ref, on);
        // The boundary holds wall segments around the former place.
        ag->boundary.reset();
        dtVcopy(ag->npos, on);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        return true;
    }

    // The agent keeps its slot and index, so a later reset() can stand it up again.
    void invalidate(int agent) override { crowd_->getEditableAgent(agent)->state = DT_CROWDAGENT_STATE_INVALID; }

    bool moveTo(int agent, Vec3 target, Vec3 halfExtents) override {
        dtPolyRef ref = 0;
        float at[3];
        query_->findNearestPoly(&target.x, &halfExtents.x, crowd_->getFilter(0), &ref, at);
        // True means the request was accepted; Detour plans the path during later updates.
        return ref && crowd_->requestMoveTarget(agent, ref, at);
    }

    void update(float dt) override { crowd_->update(dt, nullptr); }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int polygons_ = 0;
};

}  // namespace

std::unique_ptr<NavCrowd> makeDetourCrowd(const NavPolygons& polys, int maxAgents, float maxAgentRadius,
                                          std::string& why) {
    auto c = std::make_unique<DetourCrowd>();
    // On failure the half-built object goes out of scope and frees what it had allocated.
    if (!c->init(polys, maxAgents, maxAgentRadius, why)) return nullptr;
    return c;
}

}  // namespace qr
