#pragma once
// The broadphase's leaves that a box touches, gathered once, for several rays inside the box: each
// ray then runs the broadphase's own ray-box test on those leaves alone, in the order its own ray
// query would visit them (both trees depth first, the moving bodies' first), and the physics
// library's exact test on the bodies it passes. The same hits as the world's ray query, to the bit,
// for one walk of the trees instead of one a ray.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

class btDbvtBroadphase;

namespace qr {

class NearBodies {
public:
    explicit NearBodies(btCollisionWorld& world);
    // The leaves touching the box from `lo` to `hi` (a little more, so that rounding leaves none
    // out); until forget(), rays test only them, and must lie inside the box.
    void gather(btVector3 lo, btVector3 hi);
    void forget() { gathered_ = false; }
    // As btCollisionWorld::rayTest; over the whole world while nothing is gathered.
    void rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) const;

private:
    btCollisionWorld* world_;
    btDbvtBroadphase* tree_;  // null: every ray asks the world
    btAlignedObjectArray<const btDbvtNode*> stack_;
    std::vector<const btDbvtNode*> near_;
    bool gathered_ = false;
};

}  // namespace qr
