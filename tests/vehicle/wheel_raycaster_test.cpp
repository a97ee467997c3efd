// A bike's wheel rays against the bodies gathered around it give what the world's own ray query
// gives, to the bit: the same body, point, normal and distance, over bumpy ground, kerbs, walls,
// a trigger volume and another bike, at many poses.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/vehicle/wheel_raycaster.h"

namespace qr {
namespace {

struct Hit {
    const void* object = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
    btScalar fraction = -1;
};

// Compares raw bytes, so even 0.0 and -0.0 count as different. The 12 bytes are the x, y and z
// floats; the fourth, padding float of a btVector3 is left out because it has no bearing on the
// result.
bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 12) == 0; }

// Member order matters: members are destroyed in reverse, so bodies go before the shapes they use,
// shapes before their meshes, and the world after all three.
struct TestWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;  // outlive the shapes made of them
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // The world holds plain pointers to the bodies, so they are taken out here, before the vectors
    // free them.
    ~TestWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // Mass 0 makes a static body. The returned reference stays good as more bodies are added,
    // since the vector holds pointers and growing it moves only those.
    btRigidBody& add(std::unique_ptr<btCollisionShape> shape, const btVector3& at, float mass = 0,
                     bool trigger = false) {
        btTransform t = btTransform::getIdentity();
        t.setOrigin(at);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, shape.get(), inertia));
        btRigidBody& b = *bodies.back();
        // Set before the body joins the world, which computes its broadphase box from this
        // transform.
        b.setWorldTransform(t);
        if (trigger) b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addRigidBody(&b);
        shapes.push_back(std::move(shape));
        return b;
    }
};

TEST(WheelRaycaster, GatheredRaysHitWhatTheWorldsQueryHits) {
    TestWorld w;
    // Bumpy ground in 4 m squares, cut into patches as a track's ground is.
    for (int patch = 0; patch < 4; ++patch) {
        auto mesh = std::make_unique<btTriangleMesh>();
        const float x0 = static_cast<float>(patch % 2) * 40 - 40, z0 = static_cast<float>(patch / 2) * 40 - 40;
        // Height depends on world x and z alone, so neighbouring patches agree along their shared
        // edges and leave no cracks.
        auto height = [](float x, float z) { return 0.3f * std::sin(x * 0.7f) * std::cos(z * 0.5f); };
        for (float x = x0; x < x0 + 40; x += 4)
            for (float z = z0; z < z0 + 40; z += 4) {
                const btVector3 a(x, height(x, z), z), b(x + 4, height(x + 4, z), z),
                    c(x + 4, height(x + 4, z + 4), z + 4), d(x, height(x, z + 4), z + 4);
                // Wound so that both triangles' normals point up.
                mesh->addTriangle(a, c, b);
                mesh->addTriangle(a, d, c);
            }
        auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        // Moving the pointer leaves the mesh itself in place, so the shape's reference to it still
        // holds.
        w.meshes.push_back(std::move(mesh));
        w.add(std::move(shape), {0, 0, 0});
    }
    // Kerbs, walls, a finish-line trigger and a second bike's body.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-35, 35);
    for (int i = 0; i < 40; ++i)
        w.add(std::make_unique<btBoxShape>(btVector3(1.5f, 0.15f + 0.1f * static_cast<float>(i % 3), 0.4f)),
              {across(rng), 0.1f, across(rng)});
    // Walls stand at z = -39, -26, -13, 0, 13 and 26; the one at z = 0 runs through the trigger
    // volume added next.
    for (int i = 0; i < 6; ++i)
        w.add(std::make_unique<btBoxShape>(btVector3(20, 1, 0.5f)), {0, 1, -39.0f + 13.0f * static_cast<float>(i)});
    w.add(std::make_unique<btBoxShape>(btVector3(8, 3, 2)), {0, 3, 0}, 0, true);
    w.add(std::make_unique<btBoxShape>(btVector3(0.6f, 0.4f, 1.0f)), {2, 0.8f, 2}, 250);

    btRigidBody& chassis = w.add(std::make_unique<btBoxShape>(btVector3(0.6f, 0.4f, 1.0f)), {0, 1, 0}, 250);
    WheelRaycaster rays(&w.world, &chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    btRaycastVehicle vehicle(tuning, &chassis, &rays);
    vehicle.setCoordinateSystem(0, 1, 2);
    // Wheels 0 and 1 are in front (z = 0.8), and odd ones sit at x = +0.55. Each ray is 0.35 +
    // 0.33 = 0.68 m long.
    for (int i = 0; i < 4; ++i)
        vehicle.addWheel({i % 2 ? 0.55f : -0.55f, 0.3f, i < 2 ? 0.8f : -0.8f}, {0, -1, 0}, {-1, 0, 0}, 0.35f, 0.33f,
                         tuning, i < 2);
    // The still bodies settle into the broadphase's second tree, as in a race.
    w.world.setForceUpdateAllAabbs(false);
    // Detection alone moves nothing, so the bodies stay where they were placed. Several passes are
    // needed because a leaf changes tree only after going unmoved through the broadphase's stages.
    for (int i = 0; i < 3; ++i) w.world.performDiscreteCollisionDetection();
    ASSERT_GT(w.broadphase.m_sets[1].m_leaves, 0);

    std::uniform_real_distribution<float> tilt(-0.6f, 0.6f), lift(0.2f, 1.2f), turn(0, 6.3f);
    int hits = 0, triggerBelow = 0;
    for (int pose = 0; pose < 3000; ++pose) {
        btTransform t = btTransform::getIdentity();
        // Some poses straddle the trigger and the other bike, the rest anywhere on the ground.
        const bool near = pose % 4 == 0;
        t.setOrigin({near ? across(rng) * 0.1f : across(rng), lift(rng), near ? across(rng) * 0.1f : across(rng)});
        t.setRotation(btQuaternion(turn(rng), tilt(rng), tilt(rng)));
        chassis.setWorldTransform(t);
        // Must follow the new chassis transform, as the gathering depends on where the wheels are.
        rays.gatherAround(vehicle);
        for (int i = 0; i < vehicle.getNumWheels(); ++i) {
            btWheelInfo& wheel = vehicle.getWheelInfo(i);
            vehicle.updateWheelTransformsWS(wheel, false);
            const btVector3 from = wheel.m_raycastInfo.m_hardPointWS;
            const btVector3 to = from + wheel.m_raycastInfo.m_wheelDirectionWS *
                                            (wheel.getSuspensionRestLength() + wheel.m_wheelsRadius);
            btVehicleRaycaster::btVehicleRaycasterResult gathered, asked;
            // The same ray is cast twice, with the gathered bodies and then after forgetting them.
            // Gathering again afterwards keeps the next wheel's first cast from comparing the
            // world's query with itself.
            const void* a = rays.castRay(from, to, gathered);
            rays.forget();
            const void* b = rays.castRay(from, to, asked);
            rays.gatherAround(vehicle);
            // A failure prints this number: 4007 means pose 1001, wheel 3.
            SCOPED_TRACE(pose * 4 + i);
            ASSERT_EQ(a, b);
            // Both casts missing is agreement too, but leaves no point or normal to compare.
            if (!a) continue;
            ++hits;
            // The hard points lie inside the chassis box, so the ray starts within its own bike.
            EXPECT_NE(a, &chassis);
            // Matches the trigger's half extents of 8 by 2 m.
            if (std::abs(from.x()) < 8 && std::abs(from.z()) < 2) ++triggerBelow;
            EXPECT_TRUE(sameBits(gathered.m_hitPointInWorld, asked.m_hitPointInWorld));
            EXPECT_TRUE(sameBits(gathered.m_hitNormalInWorld, asked.m_hitNormalInWorld));
            EXPECT_EQ(std::memcmp(&gathered.m_distFraction, &asked.m_distFraction, sizeof(btScalar)), 0);
            const auto* body = static_cast<const btCollisionObject*>(a);
            EXPECT_TRUE(body->hasContactResponse()) << "a wheel rode on a trigger";
        }
    }
    // Enough rays found something, some of them through the trigger, to make the comparison count.
    EXPECT_GT(hits, 2000);
    EXPECT_GT(triggerBelow, 50);
}

}  // namespace
}  // namespace qr
