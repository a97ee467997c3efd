#pragma once
// The scene's navigation mesh and the crowd that moves its agents (nav_agent.h).
//
// build() voxelises drivable triangles (world coordinates, either winding; slopes up to the
// settings' limit count as drivable) into one tile for one agent size, so a race builds it once
// for its track. buildCached() keeps the last result under its key, so the next race on the same
// track only copies it; a build under another key replaces it.
//
// The crowd never pushes agents apart (separation weight 0) and plans no avoidance: agents only
// answer whether they stand on the mesh and walk toward their destination. Each physics step,
// agents whose object was moved from code follow it across the mesh, then the crowd moves them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace qr {

class NavAgent;
class NavCrowd;
struct NavAgentParams;
struct NavPolygons;

struct NavBuildSettings {
    float cellSize = 2.0f;  // m across a voxel: coarse, a road is many metres wide
    float cellHeight = 0.3f;
    float agentRadius = 1.0f;
    float agentHeight = 1.0f;
    float maxClimb = 0.75f;  // kerbs a racer rolls over
    float maxSlopeDegrees = 40.0f;
    float maxEdgeLength = 40.0f;
    float maxSimplificationError = 1.5f;
    int minRegionCells = 16;  // smaller islands are dropped
    int mergeRegionCells = 400;
};

class NavMesh : public SceneSystem {
public:
    static constexpr int kMaxAgents = 32;

    explicit NavMesh(Scene& scene);
    ~NavMesh() override;
    static NavMesh& in(Scene& scene);

    // Replaces the mesh; false (with an error in the log) when nothing drivable came out.
    bool build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
               const NavBuildSettings& settings = {});
    bool buildCached(const std::string& key, const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                     const NavBuildSettings& settings = {});
    // The surfaces of the static solid colliders in `root`'s hierarchy that are active in the scene:
    // boxes (their tops and sides) and triangle meshes. Flat ones become the mesh; walls and the
    // like stand in its way. Cached as buildCached() does, under `cacheKey` or else under the
    // geometry itself, so a restart on the same track does not build it again.
    bool buildFromColliders(SceneObject& root, const std::string& cacheKey = {}, const NavBuildSettings& settings = {});
    // The same over every object active in the scene. Runs by itself at the first physics step
    // of a scene whose agents have no mesh yet (quietly, if nothing drivable is found).
    bool buildFromScene(const NavBuildSettings& settings = {});
    bool ready() const { return crowd_ != nullptr; }
    int polygonCount() const { return polygons_; }
    // The polygons the crowd walks on; null while there is no mesh.
    const NavPolygons* polygons() const { return ready() ? polys_.get() : nullptr; }
    const NavBuildSettings& settings() const { return settings_; }

    // The nearest point of the mesh within `halfExtents` of `p`.
    bool nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const;

    void physicsStep(float dt) override;

private:
    friend class NavAgent;
    bool adopt(std::shared_ptr<const NavPolygons> polys);
    bool buildGathered(const std::vector<Vec3>& verts, const std::vector<int>& tris, std::string key,
                       const NavBuildSettings& settings, bool quiet);
    void join(NavAgent& a);
    void leave(NavAgent& a);
    void place(NavAgent& a);
    void follow(NavAgent& a);
    void refresh(NavAgent& a);
    static NavAgentParams paramsOf(NavAgent& a);
    bool headFor(NavAgent& a, Vec3 target);
    bool standing(const NavAgent& a) const;

    Scene* scene_;
    NavBuildSettings settings_;
    // Shared with the process's cache when built under a key; outlives the crowd made from it.
    std::shared_ptr<const NavPolygons> polys_;
    std::unique_ptr<NavCrowd> crowd_;
    int polygons_ = 0;
    bool triedOnItsOwn_ = false;
    std::vector<NavAgent*> agents_;
};

}  // namespace qr
