// The navigation mesh built from a ring road, and agents on it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/store/memory_store.h"

namespace qr {

namespace {

// A square ring road 12 m wide around a 176 m infield; half the triangles wound each way.
void ringRoad(std::vector<Vec3>& v, std::vector<int>& t) {
    const float o = 100, i = 88;
    v = {{-o, 0, -o}, {o, 0, -o}, {o, 0, o}, {-o, 0, o}, {-i, 0, -i}, {i, 0, -i}, {i, 0, i}, {-i, 0, i}};
    t.clear();
    for (int k = 0; k < 4; ++k) {
        int a = k, b = (k + 1) % 4, c = 4 + (k + 1) % 4, d = 4 + k;
        if (k % 2) t.insert(t.end(), {a, b, c, a, c, d});
        else
            t.insert(t.end(), {a, c, b, a, d, c});
    }
}

// Each case runs with Detour's crowd and with the polygon crowd of platforms without Detour.
struct NavFixture : ::testing::TestWithParam<NavCrowdMaker> {
    MemoryStore store;
    Engine engine{store};
    std::vector<Vec3> verts;
    std::vector<int> tris;

    void SetUp() override {
        ringRoad(verts, tris);
        chooseNavCrowd(GetParam());
    }
    void TearDown() override { chooseNavCrowd(nullptr); }
    Scene& load(std::function<void(Scene&)> content = [](Scene&) {}) {
        engine.registerScene("T", std::move(content));
        engine.loadSceneNow("T");
        return *engine.scene();
    }
    NavAgent& agentAt(Vec3 p, const char* name = "Navigator") {
        SceneObject& o = engine.scene()->create(name);
        o.setPosition(p);
        auto& a = o.add<NavAgent>();
        a.radius = 1, a.speed = 5, a.acceleration = 100000, a.angularSpeed = 100000, a.height = 1;
        return a;
    }
    void steps(int n) {
        for (int k = 0; k < n; ++k) engine.frame(0.02);
    }
};

}  // namespace

TEST_P(NavFixture, AgentsOnTheRoadAreOnTheMeshAndOthersAreNot) {
    Scene& s = load();
    NavAgent& early = agentAt({0, 0.4f, -94});  // before the mesh exists
    EXPECT_FALSE(early.isOnNavMesh());
    ASSERT_TRUE(NavMesh::in(s).build(verts, tris));
    EXPECT_GT(NavMesh::in(s).polygonCount(), 0);
    struct Case {
        const char* what;
        Vec3 at;
        bool onMesh;
    };
    const Case cases[] = {
        {"on the road", {94, 0.3f, 0}, true},        {"on the far side, the other winding", {-94, 0.3f, 0}, true},
        {"in the infield", {0, 0.3f, 0}, false},     {"outside the ring", {130, 0.3f, 0}, false},
        {"high above the road", {94, 30, 0}, false},
    };
    for (const Case& k : cases) EXPECT_EQ(agentAt(k.at).isOnNavMesh(), k.onMesh) << k.what;
    EXPECT_TRUE(early.isOnNavMesh());
}

TEST_P(NavFixture, AgentWalksTowardItsDestinationAndFollowsMovesFromCode) {
    Scene& s = load();
    ASSERT_TRUE(NavMesh::in(s).build(verts, tris));
    NavAgent& a = agentAt({94, 0.3f, -40});
    ASSERT_TRUE(a.setDestination({94, 0, 40}));
    steps(100);  // 2 s at 5 m/s
    Vec3 p = a.object().position();
    EXPECT_NEAR(p.z, -30.0f, 1.5f);
    EXPECT_NEAR(p.x, 94.0f, 2.0f);
    EXPECT_NEAR(a.object().rotation().yawDegrees(), 0.0f, 5.0f);  // facing +z, the way it walks
    // Carried along by its racer, it keeps its destination and stays on the mesh.
    a.object().setPosition({94, 0.3f, 10});
    steps(1);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_NEAR(a.object().position().z, 10.1f, 0.2f);
    // Around the corner: the path follows the road, so it ends up nearer in both axes.
    ASSERT_TRUE(a.setDestination({0, 0, 94}));
    steps(2500);  // 178 m along the road at 5 m/s
    EXPECT_LT(distance(a.object().position(), {0, 0, 94}), 3.0f);
    EXPECT_FALSE(a.setDestination({0, 0, 0}));  // the middle of the infield has no road near it
}

TEST_P(NavFixture, AgentsNeverPushEachOther) {
    Scene& s = load();
    ASSERT_TRUE(NavMesh::in(s).build(verts, tris));
    NavAgent& a = agentAt({94, 0.3f, 0}, "A");
    NavAgent& b = agentAt({94, 0.3f, 0.5f}, "B");
    steps(50);
    EXPECT_NEAR(a.object().position().z, 0.0f, 0.01f);
    EXPECT_NEAR(b.object().position().z, 0.5f, 0.01f);
}

TEST_P(NavFixture, NothingDrivableIsAnErrorAndAgentsStayOff) {
    Scene& s = load();
    NavAgent& a = agentAt({94, 0.3f, 0});
    const std::vector<Vec3> wall = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    EXPECT_FALSE(NavMesh::in(s).build(wall, {0, 1, 2}));
    EXPECT_FALSE(NavMesh::in(s).build(verts, {0, 1, 99}));
    EXPECT_FALSE(NavMesh::in(s).ready());
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.setDestination({94, 0, 10}));
    EXPECT_EQ(engine.log().errorLines().size(), 2u);
}

TEST_P(NavFixture, CachedMeshServesTheNextSceneWithoutTheTriangles) {
    ASSERT_TRUE(NavMesh::in(load()).buildCached("ring-test", verts, tris));
    Scene& next = load();
    ASSERT_TRUE(NavMesh::in(next).buildCached("ring-test", {}, {}));
    EXPECT_TRUE(agentAt({94, 0.3f, 0}).isOnNavMesh());
}

// Only the last track's polygons are kept for the process: another track's replace them, while
// a mesh still using the earlier ones keeps them for as long as it lives.
TEST_P(NavFixture, AnotherTracksMeshReplacesTheKeptOneAndItsUsersKeepTheirs) {
    Scene& scene = load();
    NavMesh& first = NavMesh::in(scene);
    ASSERT_TRUE(first.buildCached("ring-a", verts, tris));
    std::vector<Vec3> shifted = verts;
    for (Vec3& v : shifted) v.x += 500;
    {
        NavMesh other(scene);
        ASSERT_TRUE(other.buildCached("ring-b", shifted, tris));
    }
    EXPECT_TRUE(agentAt({94, 0.3f, 0}).isOnNavMesh());
    steps(5);
    EXPECT_TRUE(agentAt({-94, 0.3f, 0}, "Second").isOnNavMesh());
    Scene& next = load();
    EXPECT_FALSE(NavMesh::in(next).buildCached("ring-a", {}, {})) << "the first track's polygons were kept";
    Scene& last = load();
    ASSERT_TRUE(NavMesh::in(last).buildCached("ring-b", {}, {}));
    EXPECT_TRUE(agentAt({594, 0.3f, 0}).isOnNavMesh());
}

// A ground slab with two walls along it and a pickup trigger between them: the corridor between
// the walls is on the mesh, the walls are not, and the trigger does not get in the way.
TEST_P(NavFixture, MeshFromTheTracksCollidersLeavesWallsOut) {
    Scene& s = load([](Scene& sc) {
        SceneObject& track = sc.create("Track");
        auto box = [&](const char* name, Vec3 at, Vec3 size, bool trigger) {
            SceneObject& o = sc.create(name, &track);
            o.setLocalPosition(at);
            auto& c = o.add<Collider>();
            c.size = size;
            c.isTrigger = trigger;
        };
        box("Ground", {0, -0.5f, 0}, {100, 1, 100}, false);
        box("WallLeft", {-8, 1.25f, 0}, {1, 2.5f, 100}, false);
        box("WallRight", {8, 1.25f, 0}, {1, 2.5f, 100}, false);
        box("Coin", {0, 1, 0}, {14, 2, 2}, true);
        SceneObject& elsewhere = sc.create("OtherTrack");
        elsewhere.setLocalPosition({500, 0, 0});
        elsewhere.add<Collider>().size = {100, 1, 100};
    });
    ASSERT_TRUE(NavMesh::in(s).buildFromColliders(*s.findByName("Track"), "corridor-test"));
    struct Case {
        const char* what;
        Vec3 at;
        bool onMesh;
    };
    const Case cases[] = {
        {"in the corridor", {0, 0.3f, -30}, true},
        {"under the pickup", {0, 0.3f, 0}, true},
        {"on a wall", {8, 2.8f, 0}, false},
        {"beside the corridor", {-30, 0.3f, 0}, true},
        {"on the other track, not included", {500, 0.8f, 0}, false},
    };
    for (const Case& k : cases) EXPECT_EQ(agentAt(k.at).isOnNavMesh(), k.onMesh) << k.what;
    NavAgent& a = agentAt({0, 0.3f, -40});
    ASSERT_TRUE(a.setDestination({0, 0, 40}));
    steps(1000);
    EXPECT_LT(distance(a.object().position(), {0, 0, 40}), 2.0f);
    EXPECT_LT(std::fabs(a.object().position().x), 7.0f);
}

TEST_P(NavFixture, SceneWithoutAMeshBuildsOneFromItsCollidersAtTheFirstStep) {
    Scene& s = load([](Scene& sc) {
        auto& ground = sc.create("Ground").add<Collider>();
        ground.size = {60, 1, 60};
        ground.center = {0, -0.5f, 0};
    });
    NavAgent& a = agentAt({0, 0.3f, 0});
    EXPECT_FALSE(a.isOnNavMesh());
    steps(1);
    EXPECT_TRUE(NavMesh::in(s).ready());
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(engine.log().errorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Crowds, NavFixture, ::testing::Values(&makeDetourCrowd, &makePolygonCrowd),
                         [](const ::testing::TestParamInfo<NavCrowdMaker>& i) {
                             return i.param == &makeDetourCrowd ? std::string("Detour") : std::string("Polygon");
                         });

}  // namespace qr
