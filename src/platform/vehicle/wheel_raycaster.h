#pragma once
// The wheel rays of a quad bike. Each step the broadphase is asked once for the bodies around all
// four wheels' rays; each ray then tests only those, in the order the broadphase gave them, which
// is the order a ray query of its own would visit them in: the same hits, for a quarter of the
// broadphase's work.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <vector>

class btCollisionObject;
class btCollisionWorld;
class btDbvtBroadphase;
class btRaycastVehicle;

namespace qr {

class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld* world, const btCollisionObject* self);
    // The bodies around `vehicle`'s wheel rays as it stands now; until forget(), rays test only them.
    void gatherAround(const btRaycastVehicle& vehicle);
    void forget() { gathered_ = false; }
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld* world_;
    const btCollisionObject* self_;
    btDbvtBroadphase* tree_;  // null: each ray asks the world
    btAlignedObjectArray<const btDbvtNode*> stack_;
    std::vector<const btDbvtNode*> near_;
    bool gathered_ = false;
};

}  // namespace qr
