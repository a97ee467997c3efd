// The physics world with real colliders: ray casts, trigger events, bodies and drawing poses.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_store.h"

namespace qr {

namespace {

// Builds small scenes of box and mesh colliders in a real engine and checks the ray hits, contacts
// and body poses that come out. A test puts a scene-building function in content, calls build() to
// load it, then steps time and questions the world. Components in the scene write contact events
// through a pointer into the fixture's log, so the order of its lines is the order of the calls.
// Ray casts take a layer mask in which bit n stands for layer n.
struct ContactLog : Component {
    QR_COMPONENT(ContactLog)
    std::vector<std::string>* out = nullptr;
    // Writes through out unchecked, so a test must point it at a log while it builds the scene.
    void onTriggerBegin(SceneObject& o) override { out->push_back(object().name() + " enter " + o.name()); }
    void onTriggerEnd(SceneObject& o) override { out->push_back(object().name() + " exit " + o.name()); }
};

// Switches the other object off the moment it enters, as a pickup does.
struct TakeOnEnter : Component {
    QR_COMPONENT(TakeOnEnter)
    void onTriggerBegin(SceneObject& o) override { o.setActive(false); }
};

}  // namespace

QR_DESCRIBE(ContactLog) {}
QR_DESCRIBE(TakeOnEnter) {}

namespace {

// Callers go on changing the returned collider, its body type for instance, while the scene is
// still being built. The position is local, so under a parent it counts from the parent.
Collider& box(Scene& s, const char* name, Vec3 at, Vec3 size, bool trigger = false, SceneObject* parent = nullptr) {
    SceneObject& o = s.create(name, parent);
    o.setLocalPosition(at);
    auto& c = o.add<Collider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

struct PhysicsFixture : ::testing::Test {
    // Components in the engine's scene point to this log, and the engine is built on the store.
    // Members are destroyed in reverse order, so both must stay declared before the engine.
    std::vector<std::string> log;
    MemoryStore store;
    Engine engine{store};
    std::function<void(Scene&)> content;

    // Needs content set first, since loading the scene calls it at once: tests use pointers filled
    // in by content straight after this returns.
    void build() {
        engine.registerScene("T", [this](Scene& s) { content(s); });
        engine.loadSceneNow("T");
    }
    Scene& scene() { return *engine.scene(); }
    PhysicsWorld& world() { return PhysicsWorld::in(scene()); }
    // Each frame advances 0.02 s, so 150 steps are 3 s.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }
};

}  // namespace

// A wall 10 units ahead on layer 3, a trigger gate 5 units ahead on layer 4, a child collider of
// a car body at 2 units on layer 5: the ray from the origin along +z sees what its mask lets it.
TEST_F(PhysicsFixture, RayReportsNearestHitOnMaskedLayers) {
    content = [](Scene& s) {
        box(s, "Wall", {0, 0, 10}, {10, 4, 1}).object().setLayer(3);
        box(s, "Gate", {0, 0, 5}, {10, 4, 1}, true).object().setLayer(4);
        SceneObject& car = s.create("Car");
        // The car stands at the origin without a collider of its own, so the bumper's local z of 2
        // is also its world z. A hit must name Bumper as the object and Car, the top of its tree,
        // as the root.
        box(s, "Bumper", {0, 0, 2}, {2, 1, 0.5f}, false, &car).object().setLayer(5);
    };
    build();
    struct Case {
        const char* what;
        uint32_t mask;
        float maxDistance;
        const char* object;  // null: no hit
        const char* root;
        bool trigger;
        float distance;
    };
    // Distances run to the near face, the centre less half the depth: 2 - 0.25 = 1.75, 5 - 0.5 =
    // 4.5 and 10 - 0.5 = 9.5. A reach of 9 therefore stops short of the wall.
    const Case cases[] = {
        {"everything", kAllLayers, 50, "Bumper", "Car", false, 1.75f},
        {"trigger hides the wall", (1u << 3) | (1u << 4), 50, "Gate", "Gate", true, 4.5f},
        {"wall alone", 1u << 3, 50, "Wall", "Wall", false, 9.5f},
        {"wall out of reach", 1u << 3, 9, nullptr, nullptr, false, 0},
        {"layer with nothing on it", 1u << 7, 50, nullptr, nullptr, false, 0},
    };
    for (const Case& k : cases) {
        RayHit hit;
        bool got = world().raycast({0, 0, 0}, {0, 0, 1}, k.maxDistance, k.mask, hit);
        // Stops the test on a mismatch, because the checks below read through hit.object and need
        // a real hit.
        ASSERT_EQ(got, k.object != nullptr) << k.what;
        if (!got) continue;
        EXPECT_EQ(hit.object->name(), k.object) << k.what;
        EXPECT_EQ(hit.root->name(), k.root) << k.what;
        EXPECT_EQ(hit.isTrigger, k.trigger) << k.what;
        EXPECT_NEAR(hit.distance, k.distance, 1e-3f) << k.what;
        // The ray starts at the origin and runs along +z, so the point's z equals the distance,
        // and the face it meets has a normal pointing back at it.
        EXPECT_NEAR(hit.point.z, k.distance, 1e-3f) << k.what;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << k.what;
    }
}

TEST_F(PhysicsFixture, RayFollowsLayerChangesAndSwitchedOffObjects) {
    Collider* wall = nullptr;
    content = [&](Scene& s) { wall = &box(s, "Wall", {0, 0, 10}, {10, 4, 1}); };
    build();
    RayHit hit;
    // A direction of length 2 must work too. Mask 1 is layer 0, where the wall starts; after its
    // move to layer 1 it takes mask 2 to see it.
    EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 2}, 20, 1u, hit));
    wall->object().setLayer(1);
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 20, 1u, hit));
    EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, 20, 2u, hit));
    wall->object().setActive(false);
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, hit));
}

// Rays cast together from one origin find what each finds cast alone, to the bit: over walls,
// kerbs, a trigger, a moving body and layers, in fans turned every way, some too short to reach.
TEST_F(PhysicsFixture, RaysCastTogetherHitWhatEachHitsAlone) {
    content = [](Scene& s) {
        for (int i = 0; i < 24; ++i) {
            // Angles go up to 23 × 0.26 = 5.98 radians, so the walls nearly close a ring, at radii
            // of 6, 9, 12, 15 and 18.
            const float a = static_cast<float>(i) * 0.26f, r = 6.0f + static_cast<float>(i % 5) * 3.0f;
            box(s, ("Wall" + std::to_string(i)).c_str(), {r * std::cos(a), 0, r * std::sin(a)},
                {2.0f + static_cast<float>(i % 3), 2, 0.5f})
                .object()
                .setLayer(i % 4);
        }
        box(s, "Gate", {0, 0, 4}, {8, 4, 1}, true).object().setLayer(2);
        SceneObject& body = s.create("Body");
        body.setLocalPosition({-3, 0, 1});
        auto& c = body.add<Collider>();
        c.type = BodyType::Dynamic;
        c.size = {1, 1, 2};
    };
    build();
    // Lets the dynamic body leave its starting pose, so the rays must meet it where the steps have
    // put it.
    steps(3);
    constexpr float kAngles[] = {25, -25, 7, -7, 90, -90};
    int hits = 0;
    for (int pose = 0; pose < 200; ++pose) {
        const float turn = static_cast<float>(pose) * 0.11f;
        const Vec3 origin{std::sin(turn * 3.0f), 0.2f, std::cos(turn * 2.0f)};
        std::array<PhysicsWorld::Ray, 6> rays;
        for (size_t i = 0; i < rays.size(); ++i) {
            const float a = turn + kAngles[i] * kDegToRad;
            // The first four rays reach 20 units, the two at ±90 degrees only 3 to 6.
            rays[i] = {{std::sin(a), 0, std::cos(a)}, i < 4 ? 20.0f : 3.0f + static_cast<float>(pose % 4)};
        }
        // 0b1011 lets in layers 0, 1 and 3 and leaves out layer 2, which holds the gate and every
        // fourth wall.
        const uint32_t mask = pose % 3 == 0 ? kAllLayers : 0b1011u;
        std::array<RayHit, 6> together;
        std::array<bool, 6> found{};
        world().raycasts(origin, rays, mask, together, found);
        for (size_t i = 0; i < rays.size(); ++i) {
            RayHit alone;
            // The number in a failure gives back pose and ray: 605 is pose 100, ray 5.
            SCOPED_TRACE(pose * 6 + static_cast<int>(i));
            ASSERT_EQ(found[i], world().raycast(origin, rays[i].direction, rays[i].maxDistance, mask, alone));
            if (!found[i]) continue;
            ++hits;
            EXPECT_EQ(together[i].collider, alone.collider);
            // Compares bytes, not values, since == would let 0 and -0 pass as equal.
            EXPECT_EQ(std::memcmp(&together[i].distance, &alone.distance, sizeof(float)), 0);
            EXPECT_EQ(std::memcmp(&together[i].point, &alone.point, sizeof(Vec3)), 0);
            EXPECT_EQ(std::memcmp(&together[i].normal, &alone.normal, sizeof(Vec3)), 0);
        }
    }
    // Of 1,200 rays more than 300 must hit, or the comparisons above would prove little.
    EXPECT_GT(hits, 300);
}

// A body dropped through a trigger: the trigger's components hear of it first, then the body's;
// each contact begins and ends once.
TEST_F(PhysicsFixture, TriggerReportsEnterAndExitToBothSidesInOrder) {
    content = [&](Scene& s) {
        Collider& gate = box(s, "Gate", {0, 5, 0}, {4, 1, 4}, true);
        gate.object().add<ContactLog>().out = &log;
        Collider& ball = box(s, "Ball", {0, 8, 0}, {1, 1, 1});
        ball.type = BodyType::Dynamic;
        ball.object().setTag("Player");
        ball.object().add<ContactLog>().out = &log;
    };
    build();
    steps(150);  // about 3 s: falls 8 units through the gate and on
    // The gate fills heights 4.5 to 5.5 and the ball is 1 high, so contact begins with the ball's
    // centre near 6 and ends near 4.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Gate enter Ball", "Ball enter Gate", "Gate exit Ball", "Ball exit Gate"}));
    // Ending below zero shows that the gate let the ball pass instead of holding it up.
    EXPECT_LT(scene().findByName("Ball")->position().y, 0.0f);
}

TEST_F(PhysicsFixture, ContactsOfASwitchedOffColliderEndWithoutEvents) {
    content = [&](Scene& s) {
        Collider& gate = box(s, "Gate", {0, 0, 0}, {4, 4, 4}, true);
        gate.object().add<ContactLog>().out = &log;
        Collider& ball = box(s, "Ball", {0, 0, 0}, {1, 1, 1});
        ball.type = BodyType::Dynamic;
        ball.object().add<ContactLog>().out = &log;
    };
    build();
    // Without gravity the ball stays in the middle of the gate, so only switching the gate begins
    // or ends the contact.
    world().setGravity({0, 0, 0});
    steps(2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(world().overlapCount(), 1);
    SceneObject* gate = scene().findByName("Gate");
    // Switching off drops the pair without an exit line on either side. Switching on again counts
    // as a new contact, so two more enter lines bring the log from 2 to 4.
    gate->setActive(false);
    steps(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(world().overlapCount(), 0);
    gate->setActive(true);
    steps(2);
    EXPECT_EQ(log.back(), "Ball enter Gate");
    EXPECT_EQ(log.size(), 4u);
}

// A pickup that switches the entering body off: the body's own components hear nothing more.
TEST_F(PhysicsFixture, AColliderTakenOutByTheTriggerGetsNoFurtherEvent) {
    content = [&](Scene& s) {
        Collider& coin = box(s, "Coin", {0, 0, 0}, {2, 2, 2}, true);
        // The trigger's side is told first, so the ball is already off when its own turn comes.
        coin.object().add<TakeOnEnter>();
        Collider& ball = box(s, "Ball", {0, 0, 0}, {1, 1, 1});
        ball.type = BodyType::Dynamic;
        ball.object().add<ContactLog>().out = &log;
    };
    build();
    steps(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(scene().findByName("Ball")->activeSelf());
    EXPECT_EQ(world().overlapCount(), 0);
}

TEST_F(PhysicsFixture, BodyRestsOnATriangleMeshAndDrawsBetweenSteps) {
    content = [](Scene& s) {
        SceneObject& ground = s.create("Ground");
        auto& mesh = ground.add<Collider>();
        mesh.shape = ShapeKind::Mesh;
        mesh.vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
        // Both triangles are wound so that their right-hand normals point up; keep that winding
        // when changing the indices.
        mesh.indices = {0, 2, 1, 0, 3, 2};
        Collider& crate = box(s, "Crate", {0, 3, 0}, {1, 1, 1});
        crate.type = BodyType::Dynamic;
    };
    build();
    SceneObject* crate = scene().findByName("Crate");
    engine.frame(0.03);  // one step and half of the next
    Vec3 p;
    Quat q;
    // The step takes the crate below 3, and the 0.01 s left over draws it between its two poses,
    // hence above its stepped position.
    world().drawPose(*crate, p, q);
    EXPECT_LT(p.y, 3.0f);
    EXPECT_GT(p.y, crate->position().y);  // halfway from the step before to the last one
    steps(200);
    // Lying on ground at height 0, a crate 1 high has its centre at 0.5.
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
    // Moving it from code puts it there at rest.
    crate->setPosition({5, 2, 5});
    // In one step of 0.02 s a body starting from rest falls far less than the 0.1 allowed below.
    steps(1);
    EXPECT_NEAR(crate->position().x, 5.0f, 1e-3f);
    EXPECT_LT(crate->position().y, 2.0f);
    EXPECT_GT(crate->position().y, 1.9f);
}

TEST_F(PhysicsFixture, BadMeshIsReportedAndLeftOut) {
    content = [](Scene& s) {
        auto& mesh = s.create("Broken").add<Collider>();
        mesh.shape = ShapeKind::Mesh;
        mesh.vertices = {{0, 0, 0}, {1, 0, 0}};
        // Index 2 points past the two vertices, whose valid indices are 0 and 1. The component
        // stays on its object, but its shape is kept out of the world.
        mesh.indices = {0, 1, 2};
    };
    build();
    auto* c = scene().findByName("Broken")->find<Collider>();
    EXPECT_FALSE(c->inWorld());
    EXPECT_FALSE(engine.log().errorLines().empty());
}

}  // namespace qr
