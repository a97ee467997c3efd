/*
 * Turns triangles into drivable polygons, makes a crowd from them and keeps that crowd in step
 * with the scene's objects. Apart from build(), the build methods look in a process-wide slot
 * holding the last polygons before they voxelise; all of them end in adopt(), which replaces the
 * crowd and places the registered agents anew. An agent's index_ is valid only for the current
 * crowd and is -1 while it has no place there. In each physics step changes made from code flow
 * from object to crowd first, then the crowd moves and its poses flow back.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/nav/nav_polygons.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_polygons.h"
#include "platform/physics/collider.h"

namespace qr {

namespace {

// The polygons built last, under their key: a restart on the same track adopts them, and
// another track's replace them. Each mesh shares the polygons it adopted, so they live on with
// the scene that uses them.
struct KeptPolygons {
    std::string key;
    std::shared_ptr<const NavPolygons> polygons;
};

KeptPolygons& keptPolygons() {
    static KeptPolygons kept;
    return kept;
}

std::shared_ptr<const NavPolygons> keptUnder(const std::string& key) {
    const KeptPolygons& kept = keptPolygons();
    // The returned pointer shares ownership, so the polygons survive when another key takes over
    // the slot.
    return kept.polygons && kept.key == key ? kept.polygons : nullptr;
}

}  // namespace

NavMesh::NavMesh(Scene& scene) : scene_(&scene) { agents_.reserve(kMaxAgents); }

// Defined here because destroying crowd_ needs the complete NavCrowd, which the header only
// declares.
NavMesh::~NavMesh() = default;

NavMesh& NavMesh::in(Scene& scene) {
    if (auto* m = scene.system<NavMesh>()) return *m;
    return scene.addSystem<NavMesh>(scene);
}

// Neither reads nor fills the slot of kept polygons. When voxelising fails, the mesh in use stays
// as it was.
bool NavMesh::build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                    const NavBuildSettings& settings) {
    std::string why;
    NavPolygons polys;
    if (!buildNavPolygons(vertices, indices, settings, polys, why)) {
        scene_->engine().log().error("Navigation mesh not built: " + why + "; racers' agents stay off the mesh.");
        return false;
    }
    // Must precede adopt(), which derives the crowd's largest agent radius from settings_.
    settings_ = settings;
    return adopt(std::make_shared<const NavPolygons>(std::move(polys)));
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
        // Indices are local to each collider, so they are shifted by the vertices already
        // gathered: after one box, corner 2 of the next is vertex 10.
        const int base = static_cast<int>(verts.size());
        if (c->shape == ShapeKind::Box) {
            const Vec3 h = c->size * 0.5f;
            // The bits of k pick the signs of x, y and z: k = 5 (binary 101) is the corner at +x,
            // -y, +z.
            for (int k = 0; k < 8; ++k)
                verts.push_back(
                    o.transformPoint(c->center + Vec3{k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z}));
            // The top and the four sides; nothing drives on a box's underside.
            const int faces[5][4] = {{2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}};
            // Each face splits along its first diagonal: {2, 3, 7, 6} gives the triangles 2, 3, 7
            // and 2, 7, 6.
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
    // Raw bytes are hashed, so only bitwise equal input finds the kept polygons. NavBuildSettings
    // must stay free of padding and pointers, or equal settings could give different keys.
    mix(verts.data(), verts.size() * sizeof(Vec3));
    mix(tris.data(), tris.size() * sizeof(int));
    mix(&s, sizeof(s));
    return "geometry:" + std::to_string(h);
}

}  // namespace

bool NavMesh::buildGathered(const std::vector<Vec3>& verts, const std::vector<int>& tris, std::string key,
                            const NavBuildSettings& settings, bool quiet) {
    if (key.empty()) key = geometryKey(verts, tris, settings);
    // Under a caller's key neither the triangles nor the settings are compared, so a caller that
    // changes them must change the key as well.
    if (auto kept = keptUnder(key)) {
        settings_ = settings;
        return adopt(std::move(kept));
    }
    std::string why;
    NavPolygons polys;
    if (!buildNavPolygons(verts, tris, settings, polys, why)) {
        if (!quiet)
            scene_->engine().log().error("Navigation mesh not built: " + why + "; racers' agents stay off the mesh.");
        return false;
    }
    settings_ = settings;
    KeptPolygons& kept = keptPolygons();
    kept.polygons.reset();  // before the next is adopted, so two are never held for the cache
    kept.polygons = std::make_shared<const NavPolygons>(std::move(polys));
    kept.key = std::move(key);
    return adopt(kept.polygons);
}

bool NavMesh::buildFromColliders(SceneObject& root, const std::string& cacheKey, const NavBuildSettings& settings) {
    // Looking before gathering spares a hit the walk through the hierarchy. Without a key the
    // triangles are needed first, as the key is made from them.
    if (!cacheKey.empty()) {
        if (auto kept = keptUnder(cacheKey)) {
            settings_ = settings;
            return adopt(std::move(kept));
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
    // Starts from the roots only, since gather() descends by itself; children would otherwise be
    // added twice.
    for (auto& o : scene_->objects())
        if (!o->parent()) gather(*o, verts, tris);
    return buildGathered(verts, tris, {}, settings, true);
}

bool NavMesh::adopt(std::shared_ptr<const NavPolygons> shared) {
    const NavPolygons& polys = *shared;
    // The indices belong to the crowd about to go, and place() skips agents that still have one.
    for (NavAgent* a : agents_) a->index_ = -1;
    crowd_.reset();
    polygons_ = 0;
    std::string why;
    // Agents may be up to twice the radius the mesh was built for: 2 m with the default of 1 m.
    crowd_ = makeNavCrowd(polys, kMaxAgents, settings_.agentRadius * 2, why);
    polys_ = std::move(shared);
    if (!crowd_) {
        scene_->engine().log().error("Navigation mesh could not be loaded (" + why +
                                     "); racers' agents stay off the mesh.");
        return false;
    }
    polygons_ = crowd_->polygonCount();
    for (NavAgent* a : agents_) place(*a);
    return true;
}

bool NavMesh::nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const {
    return crowd_ && crowd_->nearest(p, halfExtents, onMesh);
}

// An agent is registered even while there is no mesh, so that a later adopt() can place it.
void NavMesh::join(NavAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    place(a);
}

void NavMesh::leave(NavAgent& a) {
    if (crowd_ && a.index_ >= 0) crowd_->remove(a.index_);
    a.index_ = -1;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

NavAgentParams NavMesh::paramsOf(NavAgent& a) {
    // The order in applied_ is the one physicsStep() compares by; it differs from the order of
    // NavAgentParams below.
    a.applied_[0] = a.radius, a.applied_[1] = a.speed, a.applied_[2] = a.acceleration, a.applied_[3] = a.height;
    return {a.radius, a.height, a.speed, a.acceleration};
}

void NavMesh::place(NavAgent& a) {
    if (!crowd_ || a.index_ >= 0) return;
    if (!a.object().activeInScene()) return;
    // A full crowd gives -1; the agent stays registered but unplaced.
    a.index_ = crowd_->add(a.object().position(), paramsOf(a));
    a.written_ = a.object().localPosition();
    if (a.index_ >= 0) follow(a);
    if (a.index_ >= 0 && a.hasDestination_) {
        // headFor() takes an equal target as already planned, so the flag must be down for a new
        // path to be planned in this crowd.
        a.hasDestination_ = false;
        a.setDestination(a.destination_);
    }
}

void NavMesh::follow(NavAgent& a) {
    const Vec3 p = a.object().position();
    const NavAgentPose was = crowd_->pose(a.index_);
    const float dx = was.position.x - p.x, dz = was.position.z - p.z;
    // The limit is 10 m, measured flat: a move of 6 m by 7 m (85) slides, one of 8 m by 7 m (113)
    // starts again.
    if (was.walking && dx * dx + dz * dz < 100.0f) {
        // A short move: slide along the surface and keep the path.
        crowd_->slide(a.index_, p);
    } else {
        // Far, or off the mesh until now: start again where it stands.
        if (!crowd_->reset(a.index_, p, {a.radius * 2 + 1, a.height + 2, a.radius * 2 + 1})) return;
        if (a.hasDestination_) {
            a.hasDestination_ = false;
            a.setDestination(a.destination_);
        }
    }
    // The mesh point found must be where the object stands, not merely the nearest one about.
    const Vec3 at = crowd_->pose(a.index_).position;
    // With a radius of 0.5, a height of 2 and the default climb, the point may lie 1 m away
    // sideways and 2.75 m up or down.
    const float ox = at.x - p.x, oy = at.y - p.y, oz = at.z - p.z;
    if (ox * ox + oz * oz > (a.radius + 0.5f) * (a.radius + 0.5f) || std::fabs(oy) > a.height + settings_.maxClimb)
        crowd_->invalidate(a.index_);
}

void NavMesh::refresh(NavAgent& a) {
    if (!crowd_ || a.index_ < 0) return;
    crowd_->setParams(a.index_, paramsOf(a));
}

bool NavMesh::standing(const NavAgent& a) const { return crowd_ && a.index_ >= 0 && crowd_->pose(a.index_).walking; }

bool NavMesh::headFor(NavAgent& a, Vec3 target) {
    if (!standing(a)) return false;
    // The same target again keeps the path already planned.
    if (a.hasDestination_ && (a.destination_ - target).lengthSquared() < 1e-4f) return true;
    // A failed plan leaves the earlier destination and its flag untouched.
    if (!crowd_->moveTo(a.index_, target, {8, 20, 8})) return false;
    a.destination_ = target;
    a.hasDestination_ = true;
    return true;
}

void NavMesh::physicsStep(float dt) {
    if (!crowd_ && !triedOnItsOwn_ && !agents_.empty()) {
        // Set before the build, so a scene with nothing drivable is not voxelised again at every
        // step.
        triedOnItsOwn_ = true;
        buildFromScene();
    }
    if (!crowd_) return;
    for (NavAgent* a : agents_) {
        if (a->index_ < 0) continue;
        if (a->applied_[0] != a->radius || a->applied_[1] != a->speed || a->applied_[2] != a->acceleration ||
            a->applied_[3] != a->height)
            refresh(*a);
        // An exact comparison of local positions: a move of the parent alone does not count as a
        // move of the agent.
        if (!(a->object().localPosition() == a->written_)) follow(*a);
    }
    crowd_->update(dt);
    for (NavAgent* a : agents_) {
        if (a->index_ < 0) continue;
        const NavAgentPose ag = crowd_->pose(a->index_);
        // written_ stays old here, so an object moved off the mesh still differs from it and
        // follow() tries again at the next step.
        if (!ag.walking) continue;
        SceneObject& o = a->object();
        o.setPosition(ag.position);
        const float vx = ag.velocity.x, vz = ag.velocity.z;
        // Below 0.01 m/s the direction means little, so the object keeps its heading.
        if (vx * vx + vz * vz > 1e-4f) {
            // Turn toward the way it walks, no faster than its angular speed.
            const float want = std::atan2(vx, vz) / kDegToRad;
            const float have = o.rotation().yawDegrees();
            // Wraps the difference to the shorter way round: want 170 and have -170 give 340,
            // which becomes -20.
            const float diff = std::remainder(want - have, 360.0f);
            const float turn = std::clamp(diff, -a->angularSpeed * dt, a->angularSpeed * dt);
            o.setRotation(Quat::angleAxis(have + turn, kUp));
        }
        // Read back from the object rather than taken from the pose, so that rounding through a
        // parent's transform does not look like a move at the next step.
        a->written_ = o.localPosition();
    }
}

}  // namespace qr
