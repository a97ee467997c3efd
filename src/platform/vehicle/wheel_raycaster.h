#pragma once
// The wheel rays of a quad bike. Each step the broadphase is asked once for the bodies around all
// four wheels' rays (near_bodies.h); each ray then tests only those: the same hits as a ray query
// of its own, for a quarter of the broadphase's work.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/physics/near_bodies.h"

class btCollisionObject;
class btRaycastVehicle;

namespace qr {

class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld* world, const btCollisionObject* self);
    // The bodies around `vehicle`'s wheel rays as it stands now; until forget(), rays test only them.
    void gatherAround(const btRaycastVehicle& vehicle);
    void forget() { near_.forget(); }
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const btCollisionObject* self_;
    NearBodies near_;
};

}  // namespace qr
