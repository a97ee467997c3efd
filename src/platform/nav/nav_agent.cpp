/*
 * Forwards the component's life cycle and requests to the scene's NavMesh, which does the work;
 * before the first enable mesh_ is null and requests return false.
 */
#include "platform/nav/nav_agent.h"

#include "platform/nav/nav_mesh.h"

namespace qr {

QR_DESCRIBE(NavAgent) {
    c.field("radius", &NavAgent::radius)
        .field("speed", &NavAgent::speed)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("acceleration", &NavAgent::acceleration)
        .field("height", &NavAgent::height)
        .field("avoidancePriority", &NavAgent::avoidancePriority);
}

void NavAgent::onEnable() {
    mesh_ = &NavMesh::in(scene());
    mesh_->join(*this);
}

void NavAgent::onDisable() {
    if (mesh_) mesh_->leave(*this);
}

// Harmless after onDisable: the index is already -1 and the agent no longer listed.
void NavAgent::onDestroy() {
    if (mesh_) mesh_->leave(*this);
}

bool NavAgent::isOnNavMesh() const { return mesh_ && mesh_->standing(*this); }

bool NavAgent::setDestination(Vec3 target) { return mesh_ && mesh_->headFor(*this, target); }

void NavAgent::applySettings() {
    if (mesh_) mesh_->refresh(*this);
}

}  // namespace qr
