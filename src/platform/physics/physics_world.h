#pragma once
// The scene's physics world: one per scene, stepped by the engine at its fixed 0.02 s of game time
// after the components' physics steps.
//
// - Colliders (collider.h) join and leave it on their own; `PhysicsWorld::in(scene)` makes the
//   world when the first one needs it.
// - Trigger volumes: after each step, every collider that began or stopped overlapping a trigger is
//   reported through Scene::sendTriggerBegin/End, first to the trigger object's components (with
//   the other object), then to the other object's components (with the trigger object). Only
//   dynamic bodies set triggers off. A collider leaving the world drops its contacts silently.
// - Ray casts report the nearest hit on the layers in a 32-bit mask (bit n = SceneObject layer n),
//   trigger volumes included, so a trigger in front of a wall hides the wall.
// - Drawing: drawPose() gives an object's pose between the last two steps.
// - No heap allocation per step once the scene runs (buffers are reserved up front and reused;
//   the physics library's own allocations come from pools, bullet_pools.h).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

class btDiscreteDynamicsWorld;
class btActionInterface;

namespace qr {

class Collider;
class DebugDraw;
struct PhysicsInternals;

struct RayHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    SceneObject* root = nullptr;    // the top of that object's hierarchy
    bool isTrigger = false;
    float distance = 0;
    Vec3 point{}, normal{};
};

inline constexpr uint32_t kAllLayers = 0xffffffffu;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // The scene's world, made on first use.
    static PhysicsWorld& in(Scene& scene);

    Scene& scene() const { return *scene_; }
    btDiscreteDynamicsWorld& dynamics() const;

    void setGravity(Vec3 g);

    // Nearest hit along `direction` (need not be unit length) within maxDistance, or false.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RayHit& hit) const;
    // Several rays from one origin, each hit as raycast() finds it, through one broadphase query
    // for all of them; found[i] says whether ray i hit.
    struct Ray {
        Vec3 direction;
        float maxDistance = 0;
    };
    void raycasts(Vec3 origin, std::span<const Ray> rays, uint32_t layerMask, std::span<RayHit> hits,
                  std::span<bool> found) const;
    // A ball of `radius` swept from `origin`: the first solid collider (triggers are passed through)
    // on the layers of the mask that it touches; `distance` is how far its centre got.
    bool sphereCast(Vec3 origin, Vec3 direction, float maxDistance, float radius, uint32_t layerMask,
                    RayHit& hit) const;

    // Actions stepped inside the world's step (vehicles); their time is counted apart.
    void addAction(btActionInterface& action);
    void removeAction(btActionInterface& action);

    // Pose for drawing: the nearest dynamic body at or above `o`, interpolated between its last two
    // steps by how far the clock has run into the next step, with the local poses below it.
    void drawPose(const SceneObject& o, Vec3& position, Quat& rotation) const;
    float interpolationFactor() const;

    struct Stats {
        int64_t steps = 0;
        double stepSeconds = 0;     // whole world steps, actions included
        double actionSeconds = 0;   // vehicles and other actions alone
        int64_t triggerEvents = 0;  // begin and end events delivered
    };
    const Stats& stats() const { return stats_; }
    void resetStats() { stats_ = Stats{}; }

    void physicsStep(float dt) override;
    // The moving bodies' and triggers' outlines; each step feeds the scene's debug lines while shown.
    void drawDebug(DebugDraw& out);

    // Trigger pairs currently overlapping (for tests and tools).
    int overlapCount() const { return static_cast<int>(previous_.size()); }

private:
    friend class Collider;
    void add(Collider& c);
    void remove(Collider& c);
    void collectOverlaps();

    struct Pair {
        Collider* trigger;
        Collider* other;
        bool operator==(const Pair& o) const = default;
    };
    struct Event {
        Pair pair;
        bool begin;
    };

    Scene* scene_;
    std::unique_ptr<PhysicsInternals> bt_;
    std::vector<Collider*> moving_;  // dynamic and kinematic colliders in the world
    std::vector<Pair> previous_, current_;
    std::vector<Event> events_;
    Stats stats_;
    uint32_t nextSerial_ = 1;
    bool poolsReady_ = false;
};

}  // namespace qr
