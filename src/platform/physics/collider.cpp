/*
 * Builds a Bullet shape and rigid body from a Collider's fields and carries poses between that
 * body and the scene object. The body is made on the first enable and kept while the collider
 * leaves and rejoins its world. placeBody() sends the object's pose to the body, and
 * writeBodyToObject() brings the body's pose back after a step. Both record the local pose the
 * object has at that moment, and objectMovedByCode() later compares against it.
 */
#include "platform/physics/collider.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_pools.h"
#include "platform/physics/physics_world.h"

namespace qr {

QR_DESCRIBE(Collider) {
    c.field("isTrigger", &Collider::isTrigger)
        .field("shape", &Collider::shape)
        .field("type", &Collider::type)
        .field("mass", &Collider::mass)
        .field("radius", &Collider::radius)
        .field("friction", &Collider::friction);
}

Collider::Collider() = default;

Collider::~Collider() { leaveWorld(); }

void Collider::onEnable() {
    // A mesh that build() refuses leaves body_ null, so the next enable tries again. Placing comes
    // before adding because Bullet takes the body's first bounds from the pose it has then.
    if (!body_) build();
    if (!body_) return;
    PhysicsWorld& w = PhysicsWorld::in(scene());
    placeBody();
    w.add(*this);
}

void Collider::onDisable() { leaveWorld(); }

void Collider::onDestroy() { leaveWorld(); }

// world_ is set only while joined, so disable, destroy and the destructor can each call this. It
// must run before body_ is freed, as the world keeps bare pointers.
void Collider::leaveWorld() {
    if (world_) world_->remove(*this);
}

void Collider::rebuild() {
    bool was = inWorld();
    leaveWorld();
    // Users go before what they use: the body points at shape_, a compound at innerShape_, a mesh
    // shape at meshData_.
    body_.reset();
    shape_.reset();
    innerShape_.reset();
    meshData_.reset();
    build();
    if (was && body_) {
        placeBody();
        PhysicsWorld::in(scene()).add(*this);
    }
}

void Collider::syncFromObject() {
    if (!body_) return;
    placeBody();
    if (world_) world_->dynamics().updateSingleAabb(body_.get());
}

void Collider::build() {
    BulletPools::install();
    // A trigger never falls: it stays where its object puts it.
    if (isTrigger && type == BodyType::Dynamic) type = BodyType::Kinematic;
    std::unique_ptr<btCollisionShape> inner;
    switch (shape) {
    case ShapeKind::Box: inner = std::make_unique<btBoxShape>(toBt(size * 0.5f)); break;
    case ShapeKind::Sphere: inner = std::make_unique<btSphereShape>(radius); break;
    case ShapeKind::Capsule:
        // Bullet measures a capsule between its cap centres: height 2 with radius 0.5 gives 1. A
        // height below two radii clamps to 0, which is a sphere.
        inner = std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2 * radius));
        break;
    case ShapeKind::Mesh: {
        if (indices.size() < 3 || vertices.empty() || type == BodyType::Dynamic) {
            engine().log().error("Collider on '" + object().name() +
                                 "' has no usable triangles (or is a moving mesh); it takes no part in physics.");
            return;
        }
        for (int i : indices)
            if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
                engine().log().error("Collider on '" + object().name() +
                                     "' has a triangle index out of range; it takes no part in physics.");
                return;
            }
        // Bullet keeps pointers into `indices` and `vertices`, not copies, so neither vector may
        // be resized while this shape is in use.
        meshData_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(vertices.size()), &vertices[0].x, static_cast<int>(sizeof(Vec3)));
        inner = std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
        break;
    }
    }
    if (center == Vec3{}) {
        shape_ = std::move(inner);
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, 1);
        btTransform local;
        local.setIdentity();
        local.setOrigin(toBt(center));
        compound->addChildShape(local, inner.get());
        innerShape_ = std::move(inner);
        shape_ = std::move(compound);
    }
    const bool dynamic = type == BodyType::Dynamic;
    btVector3 inertia(0, 0, 0);
    if (dynamic) shape_->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(dynamic ? mass : 0.0f, nullptr, shape_.get(), inertia);
    info.m_friction = friction;
    info.m_restitution = restitution;
    info.m_linearDamping = linearDamping;
    info.m_angularDamping = angularDamping;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    int flags = body_->getCollisionFlags();
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    if (type == BodyType::Kinematic || (dynamic && alwaysAwake)) body_->setActivationState(DISABLE_DEACTIVATION);
}

void Collider::placeBody() {
    SceneObject& o = object();
    Vec3 p = o.position();
    Quat q = o.rotation();
    btTransform t = toBt(p, q);
    body_->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
    // inside the world the old one stays: 0.1 moved in a 0.02 s step gives 5 per second.
    if (type != BodyType::Kinematic || !world_) body_->setInterpolationWorldTransform(t);
    if (type == BodyType::Dynamic) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->clearForces();
        body_->activate(true);
    }
    writtenPos_ = o.localPosition();
    writtenRot_ = o.localRotation();
    // Equal previous and current poses keep drawing from sweeping across the jump.
    prevPos_ = curPos_ = p;
    prevRot_ = curRot_ = q;
}

void Collider::writeBodyToObject() {
    const btTransform& t = body_->getWorldTransform();
    prevPos_ = curPos_;
    prevRot_ = curRot_;
    curPos_ = fromBt(t.getOrigin());
    curRot_ = fromBt(t.getRotation());
    SceneObject& o = object();
    o.setPosition(curPos_);
    o.setRotation(curRot_);
    // Read back as local values, so that rounding in the conversion does not look like a move by
    // code.
    writtenPos_ = o.localPosition();
    writtenRot_ = o.localRotation();
}

bool Collider::objectMovedByCode() const {
    const SceneObject& o = object();
    Vec3 p = o.localPosition();
    Quat q = o.localRotation();
    return !(p == writtenPos_) || q.w != writtenRot_.w || q.x != writtenRot_.x || q.y != writtenRot_.y ||
           q.z != writtenRot_.z;
}

}  // namespace qr
