// Rollovers per minute of a player who drives the way people do: the computer drives the player's
// bike on real race tracks, but weaves from one side of the road to the other, over the kerbs and
// into light contact with the walls, as a player steering by eye does. The same laps run for each
// of the five bikes; the figures are rollovers (tipped past 60 degrees) and wall touches per
// minute, for that player and for the opponents racing round it.
//
//   build/handling_laps [--without-assist] [SECONDS_PER_RUN [KERB_OFFSET WALL_OFFSET]]
// --without-assist drives the player's bike without the rider's pull back upright, as the bikes
// were tuned before it, for a before-and-after comparison.
// The offsets are the weave's reach from the middle of the road, in metres (defaults 8.5 and 8.9:
// the road is 16 m wide, the kerb 0.8 to 1 m, a bike 1.4 m).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless_race.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "race/autopilot.h"
#include "scenes/tracks/track_layout.h"
#include "state/bike_table.h"
#include "state/keys.h"

namespace qr {
namespace {

// A modern and a country track each way round, and a narrow-cornered city block.
constexpr int kLevels[] = {1, 2, 4, 8, 10};
// The weave: its period, and how far off the middle of the road it reaches on alternate swings:
// onto the kerb, then a little past the kerb into the wall.
constexpr float kWeaveSeconds = 9.0f;
bool gWithoutAssist = false;
float gOnKerb = 8.5f;
float gIntoWall = 8.9f;
constexpr float kSetUpSeconds = 4.0f;

struct Figures {
    double minutes = 0;
    int playerRollovers = 0, playerWallTouches = 0;
    double opponentMinutes = 0;
    int opponentRollovers = 0;
};

// Barrier bodies touching the given body this step.
bool touchesWall(btDiscreteDynamicsWorld& world, const btCollisionObject* body, const std::set<const void*>& walls) {
    btDispatcher* d = world.getDispatcher();
    for (int i = 0; i < d->getNumManifolds(); ++i) {
        const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const void* a = m->getBody0();
        const void* b = m->getBody1();
        if ((a == body && walls.count(b)) || (b == body && walls.count(a)))
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() < 0.01f) return true;
    }
    return false;
}

Figures drive(int level, int bike, double seconds) {
    auto session = GameSession::withFreshStore();
    Engine& engine = session->engine();
    engine.log().setEchoErrors(false);
    KeyStore& store = session->store();
    store.setInt(saved::kLevelNumber, level);
    store.setInt(saved::kPlayerQuad, bike);
    store.setInt(saved::kInstructionsSeen, 1);
    engine.loadSceneNow("Race");
    Scene& scene = *engine.scene();
    setAutopilot(scene, true);
    SceneObject* player = scene.findActiveByTag("Player");
    ComputerDriver* driver = player->find<ComputerDriver>();
    VehicleController* controller = player->find<VehicleController>();
    if (gWithoutAssist) controller->stats.uprightStiffness = controller->stats.uprightDamping = 0;
    std::set<const void*> walls;
    for (Collider* c : scene.all<Collider>())
        if (c->object().layer() == TrackLayers::kBarrier && c->object().activeInScene() && c->body())
            walls.insert(c->body());
    btDiscreteDynamicsWorld& world = PhysicsWorld::in(scene).dynamics();
    const btCollisionObject* body = player->find<Collider>()->body();

    std::vector<VehicleController*> opponents;
    for (const char* tag : {"AI1", "AI2", "AI3", "AI4"})
        if (SceneObject* o = scene.findActiveByTag(tag)) opponents.push_back(o->find<VehicleController>());

    // Read in every frame's drawing step, the last moment before a change of scene (the race won
    // or lost) takes the racers away.
    Figures f;
    bool touching = false;
    const double start = engine.time().gameTime;
    double driven = 0;
    engine.setDrawHook([&](Engine& e) {
        if (e.scene() != &scene) return;
        const bool now = touchesWall(world, body, walls);
        if (now && !touching) ++f.playerWallTouches;
        touching = now;
        f.playerRollovers = controller->rollovers();
        f.opponentRollovers = 0;
        for (VehicleController* o : opponents) f.opponentRollovers += o->rollovers();
        driven = e.time().gameTime - start;
    });
    const int loads = engine.sceneLoads();
    while (engine.sceneLoads() == loads && engine.time().gameTime - start < seconds) {
        const double t = engine.time().gameTime - start;
        const double phase = std::sin(2.0 * M_PI * t / kWeaveSeconds);
        const bool wallSwing = static_cast<int>(t / kWeaveSeconds) % 2 == 1;
        driver->lineOffset = static_cast<float>(phase * (wallSwing ? gIntoWall : gOnKerb));
        engine.frame(kHeadlessFrameSeconds);
    }
    driven = std::max(0.0, driven - kSetUpSeconds);
    f.minutes = driven / 60.0;
    f.opponentMinutes = f.minutes * static_cast<double>(opponents.size());
    engine.setDrawHook(nullptr);
    return f;
}

}  // namespace
}  // namespace qr

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--without-assist") {
        qr::gWithoutAssist = true;
        --argc;
        ++argv;
    }
    const double seconds = argc > 1 ? std::atof(argv[1]) : 150.0;
    if (argc > 3) {
        qr::gOnKerb = static_cast<float>(std::atof(argv[2]));
        qr::gIntoWall = static_cast<float>(std::atof(argv[3]));
    }
    std::printf(
        "| bike | minutes | rollovers | per minute | wall touches per minute | opponents' rollovers per minute |\n");
    std::printf("|---|---|---|---|---|---|\n");
    qr::Figures all;
    for (int bike = 0; bike < qr::kPlayerBikes; ++bike) {
        qr::Figures b;
        for (int level : qr::kLevels) {
            qr::Figures f = qr::drive(level, bike, seconds);
            b.minutes += f.minutes;
            b.playerRollovers += f.playerRollovers;
            b.playerWallTouches += f.playerWallTouches;
            b.opponentMinutes += f.opponentMinutes;
            b.opponentRollovers += f.opponentRollovers;
        }
        std::printf("| %s | %.1f | %d | %.2f | %.1f | %.2f |\n", qr::playerBike(bike).name, b.minutes,
                    b.playerRollovers, b.playerRollovers / b.minutes, b.playerWallTouches / b.minutes,
                    b.opponentRollovers / b.opponentMinutes);
        all.minutes += b.minutes;
        all.playerRollovers += b.playerRollovers;
        all.playerWallTouches += b.playerWallTouches;
        all.opponentMinutes += b.opponentMinutes;
        all.opponentRollovers += b.opponentRollovers;
    }
    std::printf("| all | %.1f | %d | %.2f | %.1f | %.2f |\n", all.minutes, all.playerRollovers,
                all.playerRollovers / all.minutes, all.playerWallTouches / all.minutes,
                all.opponentRollovers / all.opponentMinutes);
    return 0;
}
