#pragma once
// The crowd behind NavMesh and NavAgent: it places agents on the drivable polygons, plans their
// paths and walks them. Two make one: Detour's crowd where the platform has Detour, and the
// polygon crowd (polygon_crowd.cpp) that works on the polygons alone.
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace qr {

struct NavPolygons;

struct NavAgentParams {
    float radius = 0.5f, height = 2.0f, maxSpeed = 3.5f, maxAcceleration = 8.0f;
};

struct NavAgentPose {
    Vec3 position{};
    Vec3 velocity{};
    bool walking = false;  // placed on a polygon
};

class NavCrowd {
public:
    virtual ~NavCrowd() = default;

    virtual int polygonCount() const = 0;
    // The nearest point of a polygon within `halfExtents` of `p`.
    virtual bool nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const = 0;

    // An agent index, or -1 when the crowd is full.
    virtual int add(Vec3 position, const NavAgentParams& params) = 0;
    virtual void remove(int agent) = 0;
    virtual void setParams(int agent, const NavAgentParams& params) = 0;
    virtual NavAgentPose pose(int agent) const = 0;
    // A short move of a walking agent: slides along the surface toward `to` and keeps its path.
    virtual void slide(int agent, Vec3 to) = 0;
    // Stands the agent on the nearest polygon within `halfExtents` of `at`, still; false (and not
    // walking) when there is none.
    virtual bool reset(int agent, Vec3 at, Vec3 halfExtents) = 0;
    virtual void invalidate(int agent) = 0;
    // Plans a path toward the point of the mesh nearest `target`; false when there is none.
    virtual bool moveTo(int agent, Vec3 target, Vec3 halfExtents) = 0;
    virtual void update(float dt) = 0;
};

using NavCrowdMaker = std::unique_ptr<NavCrowd> (*)(const NavPolygons& polys, int maxAgents, float maxAgentRadius,
                                                    std::string& why);

// The platform's crowd over `polys` (or the one chosen below); null with `why` when it cannot be made.
std::unique_ptr<NavCrowd> makeNavCrowd(const NavPolygons& polys, int maxAgents, float maxAgentRadius, std::string& why);
std::unique_ptr<NavCrowd> makePolygonCrowd(const NavPolygons& polys, int maxAgents, float maxAgentRadius,
                                           std::string& why);
// Meshes built from now on use `maker` (null: the platform's own), so that one build can race with either crowd.
void chooseNavCrowd(NavCrowdMaker maker);
#ifdef QUADRACE_HAVE_DETOUR
std::unique_ptr<NavCrowd> makeDetourCrowd(const NavPolygons& polys, int maxAgents, float maxAgentRadius,
                                          std::string& why);
#endif

}  // namespace qr
