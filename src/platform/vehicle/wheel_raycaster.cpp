#include "platform/vehicle/wheel_raycaster.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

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

}  // namespace

WheelRaycaster::WheelRaycaster(btCollisionWorld* world, const btCollisionObject* self) : self_(self), near_(*world) {}

void WheelRaycaster::gatherAround(const btRaycastVehicle& vehicle) {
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
    near_.gather(lo, hi);
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRayCallback cb(from, to, self_);
    near_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
}

}  // namespace qr
