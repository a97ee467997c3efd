#pragma once
// A collision shape on a scene object: static track geometry, a trigger volume or a rigid body.
//
// The collider joins the scene's physics world while its object is active in the scene and the
// component is enabled, and leaves it otherwise (pending trigger contacts are dropped without an
// exit event). Static and trigger colliders take their object's world pose when they join; a
// kinematic one follows its object every physics step. A dynamic one drives its object: after each
// step the object's world pose is the body's. Moving a dynamic body's object from code (a spawn
// point placing a vehicle) teleports the body and stops it.
//
// The shape sits at `center` in the object's frame. A dynamic body's origin is its centre of mass,
// so a raised `center` gives a low centre of mass.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class btCollisionShape;
class btRigidBody;
class btTriangleIndexVertexArray;

namespace qr {

class PhysicsWorld;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };
enum class BodyType { Static, Kinematic, Dynamic };

class Collider : public Component {
    QR_COMPONENT(Collider)
public:
    Collider();
    ~Collider() override;

    ShapeKind shape = ShapeKind::Box;
    Vec3 size{1, 1, 1};   // box: full extents
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: total height along its object's up axis
    Vec3 center{};
    // Mesh: triangles in the object's frame, three indices per triangle.
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    bool isTrigger = false;
    BodyType type = BodyType::Static;
    float mass = 1.0f;  // dynamic bodies only
    float friction = 0.8f, restitution = 0.0f;
    float linearDamping = 0.0f, angularDamping = 0.05f;
    // Dynamic bodies that must never fall asleep (vehicles keep polling their wheels).
    bool alwaysAwake = false;

    // Call after changing shape fields of a collider that is already in the world.
    void rebuild();
    // Re-reads the object's pose into a static or trigger collider already in the world.
    void syncFromObject();

    bool inWorld() const { return world_ != nullptr; }
    PhysicsWorld* world() const { return world_; }
    // The body in the physics world (null until the collider first joins it).
    btRigidBody* body() const { return body_.get(); }

    // Pose of the body as of the previous and the latest physics step, for drawing in between.
    Vec3 previousPosition() const { return prevPos_; }
    Quat previousRotation() const { return prevRot_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void build();
    void leaveWorld();
    void placeBody();          // object pose -> body
    void writeBodyToObject();  // body pose -> object, after a step
    bool objectMovedByCode() const;

    PhysicsWorld* world_ = nullptr;
    uint32_t serial_ = 0;  // order of first joining, for a run-independent event order
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionShape> innerShape_;  // the shape inside the offset compound
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    std::unique_ptr<btRigidBody> body_;
    // What the last step wrote to the object, to tell a move from code.
    Vec3 writtenPos_{};
    Quat writtenRot_{};
    Vec3 prevPos_{}, curPos_{};
    Quat prevRot_{}, curRot_{};
};

}  // namespace qr
