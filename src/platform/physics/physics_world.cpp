/*
 * Runs one scene's Bullet simulation and turns its results into object poses, trigger events and
 * query hits. A step pushes object poses into the bodies that need them, advances Bullet once,
 * writes dynamic poses back, then compares the touching trigger pairs with the last step's and
 * sends out the differences. Bullet objects lead back to their colliders through the user pointer,
 * which the queries, the layer filter and the overlap search all read. The moving and pair lists
 * hold plain collider pointers, so a collider has to go through remove() when it leaves.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/near_bodies.h"

#include <algorithm>
#include <chrono>

#include "platform/core/debug_lines.h"
#include "platform/core/engine.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_pools.h"
#include "platform/physics/collider.h"

namespace qr {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Steps the registered actions itself so that their share of the step can be timed.
struct ActionGroup : btActionInterface {
    // Not owned: whoever registers an action has to remove it before destroying it. The list must
    // not change while updateAction() walks it.
    std::vector<btActionInterface*> actions;
    // Points at the world's stats_.actionSeconds. updateAction() writes through it unchecked, so
    // it is set before the group is registered.
    double* seconds = nullptr;
    void updateAction(btCollisionWorld* world, btScalar dt) override {
        auto t0 = Clock::now();
        for (btActionInterface* a : actions) a->updateAction(world, dt);
        *seconds += secondsSince(t0);
    }
    void debugDraw(btIDebugDraw*) override {}
};

// The collider behind a broadphase entry when it lies on one of the mask's layers, else null.
const Collider* onLayers(const btBroadphaseProxy* proxy, uint32_t mask) {
    auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* c = static_cast<const Collider*>(co->getUserPointer());
    // Bit n of the mask stands for layer n: with mask 8, layer 3 gives (8 >> 3) & 1 = 1 and
    // passes, layer 2 gives 0. Layers must stay within 0 to 31 for the shift to be defined.
    // Objects with no collider are refused here, so the hit code can use the user pointer without
    // a null check.
    return c && ((mask >> c->object().layer()) & 1u) != 0 ? c : nullptr;
}

struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    uint32_t mask;
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t m)
        : ClosestRayResultCallback(from, to), mask(m) {}
    // Replaces Bullet's own group and mask test, so the filter groups chosen in add() have no say
    // in ray casts.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return onLayers(proxy, mask) != nullptr; }
};

struct SolidSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    uint32_t mask;
    SolidSweepCallback(const btVector3& from, const btVector3& to, uint32_t m)
        : ClosestConvexResultCallback(from, to), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = onLayers(proxy, mask);
        return c && !c->isTrigger;
    }
};

// Bullet's debug drawer over the game's one debug-drawing interface; only lines are wanted.
class DebugDrawBridge : public btIDebugDraw {
public:
    DebugDraw* out = nullptr;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& colour) override {
        if (out) out->line(fromBt(from), fromBt(to), fromBt(colour));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    int mode_ = DBG_DrawWireframe;
};

constexpr Vec3 kBodyLineColour{0.2f, 1.0f, 0.3f};
constexpr Vec3 kTriggerLineColour{1.0f, 0.85f, 0.1f};

// The library's own free lists for contact manifolds and collision algorithms, allocated whole
// with each world (its defaults, 4,096 of each, take 4.4 MB). Five bikes racing use at most 14
// manifolds and 33 algorithms on any level; past these counts the library takes blocks from
// BulletPools, which keeps a running race off the heap all the same.
constexpr int kManifoldPoolSize = 64;
constexpr int kAlgorithmPoolSize = 128;

btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
    return info;
}

}  // namespace

struct PhysicsInternals {
    // Members are built in this order and destroyed in reverse. The world keeps pointers to the
    // four members above it, and NearBodies asks the world for its broadphase while being
    // constructed, so neither can move up.
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    ActionGroup actions;
    DebugDrawBridge debugDraw;
    NearBodies near{world};
};

namespace {
// The pools take the library's allocations before any of its objects exists.
std::unique_ptr<PhysicsInternals> makeInternals() {
    BulletPools::install();
    return std::make_unique<PhysicsInternals>();
}
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene), bt_(makeInternals()) {
    bt_->world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders never move on their own (syncFromObject() refreshes one that is moved), so
    // only active bodies have their bounds recomputed each step.
    bt_->world.setForceUpdateAllAabbs(false);
    bt_->world.setDebugDrawer(&bt_->debugDraw);
    // The address stays valid across resetStats(), which assigns to stats_ in place.
    bt_->actions.seconds = &stats_.actionSeconds;
    bt_->actions.actions.reserve(16);
    bt_->world.addAction(&bt_->actions);
    moving_.reserve(64);
    previous_.reserve(256);
    current_.reserve(256);
    events_.reserve(256);
}

// The scene destroys its objects, and with them every collider, before its systems.
PhysicsWorld::~PhysicsWorld() { bt_->world.removeAction(&bt_->actions); }

PhysicsWorld& PhysicsWorld::in(Scene& scene) {
    if (auto* w = scene.system<PhysicsWorld>()) return *w;
    return scene.addSystem<PhysicsWorld>(scene);
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() const { return bt_->world; }

void PhysicsWorld::setGravity(Vec3 g) { bt_->world.setGravity(toBt(g)); }

void PhysicsWorld::addAction(btActionInterface& action) {
    auto& list = bt_->actions.actions;
    // A second registration is ignored; otherwise the action would run twice in each step.
    if (std::find(list.begin(), list.end(), &action) == list.end()) list.push_back(&action);
}

void PhysicsWorld::removeAction(btActionInterface& action) {
    auto& list = bt_->actions.actions;
    list.erase(std::remove(list.begin(), list.end(), &action), list.end());
}

void PhysicsWorld::add(Collider& c) {
    // Zero means the collider has never joined. One that leaves and rejoins keeps its number, and
    // so its place in the event order.
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    btRigidBody* body = c.body_.get();
    int group, mask;
    // Bullet pairs two bodies only if each one's group is in the other's mask. Trigger and dynamic
    // accept each other; a kinematic body's mask admits triggers, but a trigger's mask admits only
    // the default group, so that pair is refused. Static, kinematic and trigger colliders never
    // pair among themselves. The trigger test comes first, so a trigger's body type does not
    // affect its filter.
    if (c.isTrigger) {
        group = btBroadphaseProxy::SensorTrigger;
        mask = btBroadphaseProxy::DefaultFilter;
    } else if (c.type == BodyType::Dynamic) {
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
    } else if (c.type == BodyType::Kinematic) {
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger;
    } else {
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::DefaultFilter;
    }
    bt_->world.addRigidBody(body, group, mask);
    c.world_ = this;
    // The list is what physicsStep() walks to exchange poses. Static colliders stay off it, so a
    // later move of their object is not picked up by the step.
    if (c.type != BodyType::Static) moving_.push_back(&c);
}

void PhysicsWorld::remove(Collider& c) {
    bt_->world.removeRigidBody(c.body_.get());
    c.world_ = nullptr;
    moving_.erase(std::remove(moving_.begin(), moving_.end(), &c), moving_.end());
    auto involves = [&c](const Pair& p) { return p.trigger == &c || p.other == &c; };
    // Dropping the pairs here is what keeps the exit event from being sent, and keeps the next
    // comparison from reading a collider that has gone. Erasing preserves the sorted order the
    // merge relies on. Events already queued are not touched; physicsStep() checks for them
    // itself.
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involves), previous_.end());
}

void PhysicsWorld::drawDebug(DebugDraw& out) {
    // Bodies and triggers only: the track's own meshes would bury them in lines.
    bt_->debugDraw.out = &out;
    const btCollisionObjectArray& objects = bt_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const bool trigger = (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        // Kinematic bodies do not count as static here, so they are drawn along with the dynamic
        // ones.
        if (o->isStaticObject() && !trigger) continue;
        const Vec3 c = trigger ? kTriggerLineColour : kBodyLineColour;
        bt_->world.debugDrawObject(o->getWorldTransform(), o->getCollisionShape(), btVector3(c.x, c.y, c.z));
    }
    bt_->debugDraw.out = nullptr;
}

namespace {

// The ray raycast() casts, or false for one it does not cast.
bool rayEnds(Vec3 origin, Vec3 direction, float maxDistance, btVector3& from, btVector3& to) {
    const Vec3 dir = direction.normalized();
    // The length is tested after normalising, so refusing a zero direction relies on normalized()
    // returning zero for it.
    if (maxDistance <= 0 || dir.lengthSquared() == 0) return false;
    from = toBt(origin), to = toBt(origin + dir * maxDistance);
    return true;
}

bool rayHit(const LayerRayCallback& cb, float maxDistance, RayHit& hit) {
    if (!cb.hasHit()) return false;
    auto* c = static_cast<Collider*>(cb.m_collisionObject->getUserPointer());
    hit.collider = c;
    hit.object = &c->object();
    hit.root = c->object().root();
    hit.isTrigger = c->isTrigger;
    // The fraction runs along a segment exactly maxDistance long: 0.25 of a 40-unit ray is a
    // distance of 10. On a miss, hit is left as the caller passed it.
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld).normalized();
    return true;
}

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RayHit& hit) const {
    btVector3 from, to;
    if (!rayEnds(origin, direction, maxDistance, from, to)) return false;
    LayerRayCallback cb(from, to, layerMask);
    bt_->world.rayTest(from, to, cb);
    return rayHit(cb, maxDistance, hit);
}

// The hits and found spans must be at least as long as rays, since they are indexed without a
// check. Where found[i] is false, hits[i] keeps its old content.
void PhysicsWorld::raycasts(Vec3 origin, std::span<const Ray> rays, uint32_t layerMask, std::span<RayHit> hits,
                            std::span<bool> found) const {
    // The box starts inside out, so the first castable ray sets all its sides. From (0,1,0), a ray
    // 2 down and one 3 along z give lo (0,-1,0) and hi (0,1,3). If no ray can be cast it stays
    // inside out, and the second loop then skips them all.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo, from, to;
    for (const Ray& r : rays)
        if (rayEnds(origin, r.direction, r.maxDistance, from, to))
            lo.setMin(from), lo.setMin(to), hi.setMax(from), hi.setMax(to);
    NearBodies& near = bt_->near;
    // The gathered leaves are state shared through bt_ although this method is const, so calls
    // must not overlap. They must be forgotten before the world changes, as they point into the
    // broadphase's trees.
    near.gather(lo, hi);
    for (size_t i = 0; i < rays.size(); ++i) {
        found[i] = false;
        if (!rayEnds(origin, rays[i].direction, rays[i].maxDistance, from, to)) continue;
        LayerRayCallback cb(from, to, layerMask);
        near.rayTest(from, to, cb);
        found[i] = rayHit(cb, rays[i].maxDistance, hits[i]);
    }
    near.forget();
}

bool PhysicsWorld::sphereCast(Vec3 origin, Vec3 direction, float maxDistance, float radius, uint32_t layerMask,
                              RayHit& hit) const {
    Vec3 dir = direction.normalized();
    if (maxDistance <= 0 || radius <= 0 || dir.lengthSquared() == 0) return false;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    SolidSweepCallback cb(from, to, layerMask);
    btSphereShape ball(radius);
    bt_->world.convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.hasHit()) return false;
    auto* c = static_cast<Collider*>(const_cast<void*>(cb.m_hitCollisionObject->getUserPointer()));
    hit.collider = c;
    hit.object = &c->object();
    hit.root = c->object().root();
    hit.isTrigger = false;
    // The fraction measures the centre's path, while the point below is where the surfaces meet,
    // so the two do not describe the same spot.
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld).normalized();
    return true;
}

float PhysicsWorld::interpolationFactor() const {
    const GameTime& t = scene_->engine().time();
    if (t.fixedDeltaTime <= 0) return 1;
    // With 0.005 s accumulated of a 0.02 s step the factor is 0.25, a quarter of the way from the
    // previous pose to the latest. The clamp prevents extrapolation when more than one step is
    // waiting.
    return std::clamp(static_cast<float>(t.fixedAccumulator / t.fixedDeltaTime), 0.0f, 1.0f);
}

void PhysicsWorld::drawPose(const SceneObject& o, Vec3& position, Quat& rotation) const {
    // Local poses from `o` up to the first dynamic body, composed as we climb.
    Vec3 pos{};
    Quat rot{};
    // On entering each turn, pos and rot are the pose of `o` in the frame of `n`. The body is
    // looked for before the local pose of `n` is applied, because a body's pose already is that of
    // its object.
    for (const SceneObject* n = &o; n; n = n->parent()) {
        const Collider* body = nullptr;
        for (auto& comp : n->components())
            if (auto* c = dynamic_cast<const Collider*>(comp.get());
                c && c->inWorld() && c->type == BodyType::Dynamic) {
                body = c;
                break;
            }
        if (body) {
            float a = interpolationFactor();
            Vec3 bp = lerp(body->prevPos_, body->curPos_, a);
            Quat br = blend(body->prevRot_, body->curRot_, a);
            position = bp + br.rotate(pos);
            rotation = (br * rot).normalized();
            return;
        }
        pos = n->localPosition() + n->localRotation().rotate(pos);
        rot = n->localRotation() * rot;
    }
    // With no dynamic body above it, the object is drawn at its current pose without smoothing,
    // kinematic objects included.
    position = o.position();
    rotation = o.rotation();
}

void PhysicsWorld::physicsStep(float dt) {
    // The scene has made its bodies by its first step: its frames then find blocks ready.
    if (!poolsReady_) BulletPools::topUp();
    poolsReady_ = true;
    auto t0 = Clock::now();
    for (Collider* c : moving_) {
        // A dynamic body is placed only if its object's pose was changed from outside; doing it
        // every step would keep stopping the body.
        if (c->type == BodyType::Kinematic || c->objectMovedByCode()) c->placeBody();
    }
    // Zero substeps makes Bullet advance once by exactly dt and keep no time of its own; the
    // engine's accumulator does that.
    bt_->world.stepSimulation(dt, 0, dt);
    for (Collider* c : moving_)
        if (c->type == BodyType::Dynamic) c->writeBodyToObject();
    ++stats_.steps;
    stats_.stepSeconds += secondsSince(t0);

    if (DebugLines* lines = DebugLines::shownIn(*scene_)) drawDebug(*lines);

    collectOverlaps();
    // Handlers must not step this world again: collectOverlaps() would clear the list being walked
    // here.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        Collider* trig = e.pair.trigger;
        Collider* other = e.pair.other;
        // A step run by an earlier event may have taken either collider out of the world.
        for (int side = 0; side < 2; ++side) {
            // Tested again for the second side, because the first handler may have removed a
            // collider.
            if (!trig->inWorld() || !other->inWorld()) break;
            SceneObject& self = side == 0 ? trig->object() : other->object();
            SceneObject& them = side == 0 ? other->object() : trig->object();
            if (e.begin) scene_->sendTriggerBegin(self, them);
            else
                scene_->sendTriggerEnd(self, them);
            ++stats_.triggerEvents;
        }
    }
    events_.clear();
}

void PhysicsWorld::collectOverlaps() {
    current_.clear();
    btDispatcher& d = bt_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        auto* a = static_cast<Collider*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<Collider*>(m->getBody1()->getUserPointer());
        // Equal flags mean two solids or two triggers; neither makes a trigger event.
        if (!a || !b || a->isTrigger == b->isTrigger) continue;
        bool touching = false;
        // A manifold can exist, and hold points, while the shapes are still slightly apart. A
        // distance of 0.01 is a gap and does not count; -0.002 is an overlap and does.
        for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0;
        if (!touching) continue;
        if (b->isTrigger) std::swap(a, b);
        current_.push_back(Pair{a, b});
    }
    auto bySerial = [](const Pair& x, const Pair& y) {
        return x.trigger->serial_ != y.trigger->serial_ ? x.trigger->serial_ < y.trigger->serial_
                                                        : x.other->serial_ < y.other->serial_;
    };
    std::sort(current_.begin(), current_.end(), bySerial);
    // Sorting has put repeats side by side. A pair left in twice would be reported as beginning
    // twice.
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

    // Both lists are sorted: one merge finds the pairs that began and the pairs that ended.
    events_.clear();
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        // With serials written trigger-other, previous {1-5, 2-5} and current {2-5, 3-5} give an
        // end for 1-5, nothing for 2-5 and a begin for 3-5.
        if (j == current_.size() || (i < previous_.size() && bySerial(previous_[i], current_[j]))) {
            events_.push_back(Event{previous_[i++], false});
        } else if (i == previous_.size() || bySerial(current_[j], previous_[i])) {
            events_.push_back(Event{current_[j++], true});
        } else {
            ++i, ++j;
        }
    }
    // Done before any event is sent, so a collider removed by a handler is purged from the new
    // list. The old one becomes scratch space and keeps its capacity.
    previous_.swap(current_);
}

}  // namespace qr
