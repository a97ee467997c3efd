// Five quad bikes lapping a loop under computer drivers, with their navigation agents: time and
// heap calls (malloc and its kin) per physics step once running; navigation-mesh build time for a track-sized
// ring road; the cost of the six probe rays a racer casts each step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "heap_counter.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_store.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoint_container.h"
#include "scenes/quad_bike.h"
#include "state/bike_table.h"
#include "state/keys.h"
#include "state/opponent_skill.h"

namespace qr {
namespace {

// A rectangular ring road 600 m by 400 m, 16 m wide, with walls either side.
struct Ring {
    // Eight corners in pairs: outer at even indices 0, 2, 4, 6 and inner at the odd index after
    // each. The triangle code relies on this order.
    std::vector<Vec3> verts;
    std::vector<int> tris;
    std::vector<Vec3> centre;
    Ring() {
        const float hx = 300, hz = 200, w = 8;
        const Vec3 corners[4] = {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}};
        for (int k = 0; k < 4; ++k) {
            // The signs push each corner outwards and inwards along both axes: corner 0 at (-300,
            // -200) gives outer (-308, -208) and inner (-292, -192).
            const float sx = corners[k].x > 0 ? 1.0f : -1.0f, sz = corners[k].z > 0 ? 1.0f : -1.0f;
            verts.push_back({sx * (hx + w), 0, sz * (hz + w)});
            verts.push_back({sx * (hx - w), 0, sz * (hz - w)});
        }
        for (int k = 0; k < 4; ++k) {
            // a and b are this corner's outer and inner points, d and c the next corner's. The
            // modulo closes the ring: k = 3 gives 6, 7, 1, 0. Both triangles wind the same way.
            int a = 2 * k, b = 2 * k + 1, c = 2 * ((k + 1) % 4) + 1, d = 2 * ((k + 1) % 4);
            tris.insert(tris.end(), {a, b, c, a, c, d});
        }
        // Each side adds its starting corner and seven points after it, leaving the end corner to
        // the next side, so the 32 points hold no duplicate. They lie 50 m apart on the 400 m
        // sides and 75 m on the 600 m ones.
        for (int k = 0; k < 4; ++k)
            for (int s = 0; s < 8; ++s)
                centre.push_back(lerp(corners[k], corners[(k + 1) % 4], static_cast<float>(s) / 8.0f));
    }
};

struct RaceLike {
    MemoryStore store;
    // Declared after the store it is built on, so it is also destroyed before it.
    Engine engine{store};
    Ring ring;
    RaceLike() {
        // The callback reads the ring through this, so the object must stay where it was
        // constructed.
        engine.registerScene("Bench", [this](Scene& s) {
            auto& ground = s.create("Ground").add<Collider>();
            ground.shape = ShapeKind::Mesh;
            ground.vertices = ring.verts;
            ground.indices = ring.tris;
            auto& wps = s.create("Waypoints").add<WaypointContainer>();
            for (Vec3 p : ring.centre) {
                auto& o = s.create("WP", &wps.object());
                o.setLocalPosition(p);
                wps.waypoints.push_back(&o);
            }
            for (int i = 0; i < 5; ++i) {
                SceneObject& bike = s.create("Bike");
                bike.setTag(i == 0 ? "Player" : "AI");
                // Staggered in two columns, 2.5 m either side of the centre line, with 6 m between
                // rows: bike 0 at x -302.5, z -150 and bike 1 at x -297.5, z -156.
                bike.setLocalPosition({-300.0f + (i % 2 ? 2.5f : -2.5f), 0.6f, -150.0f - 6.0f * static_cast<float>(i)});
                QuadBike q = buildQuadBike(bike, i == 0 ? playerBike(0) : opponentBike(),
                                           i == 0 ? BikeRole::Player : BikeRole::Opponent, &wps, opponentSkill(30));
                q.controller->canBeControlled = true;
                // The player's bike is computer-driven too, so all five do the same kind of work.
                q.controller->playerInput = false;
                q.driver->currentWaypoint = 1;
                q.driver->setEnabled(true);
                SceneObject& nav = s.create("Navigator", &bike);
                auto& agent = nav.add<NavAgent>();
                agent.radius = 1, agent.speed = 1, agent.angularSpeed = 100000, agent.acceleration = 100000,
                agent.height = 1;
            }
        });
        engine.loadSceneNow("Bench");
        // Needs the loaded scene, since the mesh is looked up through it.
        NavMesh::in(*engine.scene()).buildCached("bench-ring", ring.verts, ring.tris);
    }
};

void FiveBikesPhysicsStep(benchmark::State& state) {
    RaceLike race;
    Scene& s = *race.engine.scene();
    auto agents = s.all<NavAgent>();
    auto wps = s.first<WaypointContainer>();
    // Shared by the warm-up and the timed loop, so both do the same work. The agents' requests
    // count towards the step's time and heap calls.
    auto step = [&] {
        race.engine.frame(0.02);
        // What a racer's tracker asks of its agent every step.
        for (size_t i = 0; i < agents.size(); ++i)
            if (agents[i]->isOnNavMesh()) agents[i]->setDestination(wps->position(static_cast<int>(i) * 3));
    };
    race.store.setInt(saved::kDrifts, 0);  // keys a race writes have their rows already
    race.store.setInt(saved::kNitroBursts, 0);
    // 500 steps of 0.02 s are 10 s of game time, left out of the timing.
    for (int i = 0; i < 500; ++i) step();  // the start, the pack spreading out, lanes filled
    PhysicsWorld& world = PhysicsWorld::in(s);
    // Clears the warm-up's share, so the totals below divide by the timed steps alone.
    world.resetStats();
    HeapCounter::start();
    for (auto _ : state) step();
    // Stopped before the counters are filled in, as adding them allocates too.
    HeapCounter::stop();
    const double steps = static_cast<double>(state.iterations());
    state.counters["heap_calls_per_step"] = static_cast<double>(HeapCounter::calls()) / steps;
    state.counters["world_us_per_step"] = world.stats().stepSeconds * 1e6 / steps;
    state.counters["vehicles_us_per_step"] = world.stats().actionSeconds * 1e6 / steps;
    // Simulated seconds per measured second: 1000 steps taking 0.5 s give 20 / 0.5 = 40.
    state.counters["realtime_factor"] = benchmark::Counter(steps * 0.02, benchmark::Counter::kIsRate);
}
BENCHMARK(FiveBikesPhysicsStep)->Unit(benchmark::kMicrosecond);

void NavMeshBuildForATrack(benchmark::State& state) {
    Ring ring;
    MemoryStore store;
    Engine engine{store};
    // An empty scene is enough, as it is only there to reach a NavMesh.
    engine.registerScene("Nav", [](Scene&) {});
    engine.loadSceneNow("Nav");
    NavMesh& mesh = NavMesh::in(*engine.scene());
    // Calls build, not the buildCached of RaceLike, on the same mesh object each time.
    for (auto _ : state) benchmark::DoNotOptimize(mesh.build(ring.verts, ring.tris));
    state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(NavMeshBuildForATrack)->Unit(benchmark::kMillisecond);

void SixProbeRays(benchmark::State& state) {
    // No frame is run here, so the rays meet the bikes where the scene placed them.
    RaceLike race;
    PhysicsWorld& world = PhysicsWorld::in(*race.engine.scene());
    const Vec3 from{-300, 0.5f, -150};
    const float angles[6] = {25, -25, 7, -7, 90, -90};
    for (auto _ : state) {
        for (float a : angles) {
            RayHit hit;
            // The rotation is inside the timed loop, so each ray's cost includes finding its
            // direction.
            benchmark::DoNotOptimize(world.raycast(from, rotateAbout(kForward, kUp, a), 20, kAllLayers, hit));
        }
    }
    // An iteration is six rays: its time covers all six, while items per second counts single
    // rays.
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(SixProbeRays);

}  // namespace
}  // namespace qr

// Supplies main, which runs the three benchmarks registered above, so it has to stand outside the
// namespaces.
BENCHMARK_MAIN();
