#include "platform/vehicle/wheel_raycaster.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <LinearMath/btAabbUtil2.h>

namespace qr {

namespace {

// Wheel rays see solid bodies only: never trigger volumes (a wheel would ride on the finish line)
// and never the bike's own body.
struct WheelRayCallback : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* me)
        : ClosestRayResultCallback(from, to), self(me) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return co != self && co->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
    }
};

// Collects the leaves of the broadphase's trees that a box touches, in the trees' own order.
struct LeafCollector : btDbvt::ICollide {
    std::vector<const btDbvtNode*>* out;
    explicit LeafCollector(std::vector<const btDbvtNode*>& o) : out(&o) {}
    void Process(const btDbvtNode* leaf) override { out->push_back(leaf); }
};

// A little more than the rays' own box, so that no leaf a ray touches is left out by rounding.
constexpr btScalar kGatherMargin = 0.05f;
// More than the bodies around a bike on any track, so gathering never grows the list mid-race.
constexpr size_t kNearCapacity = 256;

}  // namespace

WheelRaycaster::WheelRaycaster(btCollisionWorld* world, const btCollisionObject* self)
    : world_(world), self_(self), tree_(dynamic_cast<btDbvtBroadphase*>(world->getBroadphase())) {
    near_.reserve(kNearCapacity);
}

void WheelRaycaster::gatherAround(const btRaycastVehicle& vehicle) {
    gathered_ = false;
    if (!tree_) return;
    // Each wheel's ray as the vehicle casts it: from its hard point along the suspension, as long
    // as the suspension at rest and the wheel's radius.
    const btTransform& chassis = vehicle.getChassisWorldTransform();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int i = 0; i < vehicle.getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle.getWheelInfo(i);
        const btVector3 from = chassis(w.m_chassisConnectionPointCS);
        const btVector3 to =
            from + (chassis.getBasis() * w.m_wheelDirectionCS) * (w.getSuspensionRestLength() + w.m_wheelsRadius);
        lo.setMin(from), lo.setMin(to), hi.setMax(from), hi.setMax(to);
    }
    const btVector3 margin(kGatherMargin, kGatherMargin, kGatherMargin);
    const btDbvtVolume box = btDbvtVolume::FromMM(lo - margin, hi + margin);
    near_.clear();
    LeafCollector collect(near_);
    // The moving bodies' tree first, then the still ones', as the broadphase's ray query goes.
    for (const btDbvt& set : tree_->m_sets) set.collideTVNoStackAlloc(set.m_root, box, stack_, collect);
    gathered_ = true;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRayCallback cb(from, to, self_);
    if (!gathered_) {
        world_->rayTest(from, to, cb);
    } else {
        // The broadphase's own test of a ray against a leaf's box, with the figures it works from.
        btVector3 dir = to - from;
        dir.normalize();
        btVector3 inverse;
        unsigned int signs[3];
        for (int k = 0; k < 3; ++k) {
            inverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
            signs[k] = inverse[k] < btScalar(0);
        }
        const btScalar lambdaMax = dir.dot(to - from);
        btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
        fromPose.setOrigin(from);
        toPose.setOrigin(to);
        for (const btDbvtNode* leaf : near_) {
            const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
            btScalar tmin = 1;
            if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax)) continue;
            if (cb.m_closestHitFraction == btScalar(0)) break;  // nothing can be nearer
            auto* co = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
            if (cb.needsCollision(co->getBroadphaseHandle()))
                btCollisionWorld::rayTestSingle(fromPose, toPose, co, co->getCollisionShape(), co->getWorldTransform(),
                                                cb);
        }
    }
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
}

}  // namespace qr
