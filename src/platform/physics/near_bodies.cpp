#include "platform/physics/near_bodies.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

namespace qr {

namespace {

// Collects the leaves of the broadphase's trees that a box touches, in the trees' own order.
struct LeafCollector : btDbvt::ICollide {
    std::vector<const btDbvtNode*>* out;
    explicit LeafCollector(std::vector<const btDbvtNode*>& o) : out(&o) {}
    void Process(const btDbvtNode* leaf) override { out->push_back(leaf); }
};

constexpr btScalar kGatherMargin = 0.05f;
// More than the bodies around a bike on any track, and than the trees' depth twice over, so that
// gathering never grows its lists mid-race.
constexpr size_t kNearCapacity = 256;
constexpr int kStackCapacity = 256;

}  // namespace

NearBodies::NearBodies(btCollisionWorld& world)
    : world_(&world), tree_(dynamic_cast<btDbvtBroadphase*>(world.getBroadphase())) {
    near_.reserve(kNearCapacity);
    stack_.reserve(kStackCapacity);
}

void NearBodies::gather(btVector3 lo, btVector3 hi) {
    gathered_ = false;
    if (!tree_) return;
    const btVector3 margin(kGatherMargin, kGatherMargin, kGatherMargin);
    const btDbvtVolume box = btDbvtVolume::FromMM(lo - margin, hi + margin);
    near_.clear();
    LeafCollector collect(near_);
    // The moving bodies' tree first, then the still ones', as the broadphase's ray query goes.
    for (const btDbvt& set : tree_->m_sets) set.collideTVNoStackAlloc(set.m_root, box, stack_, collect);
    gathered_ = true;
}

void NearBodies::rayTest(const btVector3& from, const btVector3& to,
                         btCollisionWorld::RayResultCallback& result) const {
    if (!gathered_) return world_->rayTest(from, to, result);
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
        if (result.m_closestHitFraction == btScalar(0)) break;  // nothing can be nearer
        auto* co = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
        if (result.needsCollision(co->getBroadphaseHandle()))
            btCollisionWorld::rayTestSingle(fromPose, toPose, co, co->getCollisionShape(), co->getWorldTransform(),
                                            result);
    }
}

}  // namespace qr
