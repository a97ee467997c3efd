// Content of one track entry: ground, road, barriers and scenery, the waypoints, checkpoints,
// finish line, coins and the start grid. Everything sits under the entry, so switching it on
// switches on the whole track.
//
// The start grid: each entry carries its own player spawn point with a PlayerSpawn listing the
// five player quad bikes, and four opponent spawn points with an OpponentSpawn each. Only the active
// entry's spawn points start, so the chosen quad bike and the opponents take that track's grid.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/nav/drivable_surface.h"
#include "platform/physics/collider.h"
#include "platform/render/drawn_props.h"
#include "platform/render/mesh.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/waypoint_container.h"
#include "race/checkpoint_recorder.h"
#include "race/coin_pickup.h"
#include "race/finish_line_recorder.h"
#include "race/opponent_spawn.h"
#include "race/player_spawn.h"
#include "race/race_controller.h"
#include "scenes/race_scene.h"
#include "scenes/tracks/street_lamps.h"
#include "scenes/tracks/track_entry.h"
#include "scenes/tracks/track_geometry.h"
#include "scenes/tracks/track_meshes.h"
#include "state/keys.h"

namespace qr {

namespace {

constexpr size_t kBoxesPerBarrierStretch = 5;  // about 40 m of wall or fence
constexpr float kGroundTile = 40;              // metres

// Every track entry has the same parts; the entry's name in front keeps each one addressable.
std::string part(const SceneObject& entry, const std::string& name) { return entry.name() + "_" + name; }

void place(SceneObject& o, const Pose& p) {
    o.setLocalPosition(p.position);
    o.setLocalRotation(Quat::angleAxis(p.yaw, kUp));
}

// A drawn mesh that gets its triangles with the entry's geometry.
void draw(TrackGeometry& geometry, SceneObject& o, std::shared_ptr<MeshData> TrackMeshes::*mesh) {
    DrawnMesh& drawn = o.add<DrawnMesh>();
    geometry.fills.push_back([&drawn, mesh](const EntryGeometry& g) { drawn.mesh = g.meshes.*mesh; });
}

Collider& staticBox(SceneObject& o, Vec3 size, int layer, bool trigger) {
    o.setLayer(layer);
    Collider& c = o.add<Collider>();
    c.shape = ShapeKind::Box;
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

// A gate across the road: a trigger volume tall enough for a bike in the air.
Collider& gate(SceneObject& o, const TrackPlan& plan) {
    Collider& c = staticBox(o, {plan.finishHalfWidth * 2, 6, 4}, TrackLayers::kCheckpoint, true);
    c.center = {0, 3, 0};
    return c;
}

void buildSurfaces(Scene& s, SceneObject& entry, const TrackLayout& layout, const TrackPlan& plan,
                   TrackGeometry& geometry) {
    // The ground is flat tiles rather than one box: a wheel's ray against triangles costs far
    // less than against a solid, and tiles keep the triangles small enough for steady contacts.
    SceneObject& ground = s.create(part(entry, "Ground"), &entry);
    ground.setLayer(TrackLayers::kGround);
    Collider& floor = ground.add<Collider>();
    floor.shape = ShapeKind::Mesh;
    geometry.fills.push_back([&floor, &plan](const EntryGeometry&) {
        const Vec3 lo = plan.groundCentre - plan.groundHalfExtents, hi = plan.groundCentre + plan.groundHalfExtents;
        const int nx = std::max(1, static_cast<int>((hi.x - lo.x) / kGroundTile)) + 1;
        const int nz = std::max(1, static_cast<int>((hi.z - lo.z) / kGroundTile)) + 1;
        floor.vertices.reserve(static_cast<size_t>((nx + 1) * (nz + 1)));
        floor.indices.reserve(static_cast<size_t>(nx * nz * 6));
        for (int z = 0; z <= nz; ++z)
            for (int x = 0; x <= nx; ++x)
                floor.vertices.push_back(
                    {lo.x + (hi.x - lo.x) * float(x) / float(nx), 0, lo.z + (hi.z - lo.z) * float(z) / float(nz)});
        for (int z = 0; z < nz; ++z)
            for (int x = 0; x < nx; ++x) {
                int a = z * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
                floor.indices.insert(floor.indices.end(), {a, c, b, b, c, d});
            }
    });
    draw(geometry, s.create(part(entry, "GroundSurface"), &entry), &TrackMeshes::ground);

    draw(geometry, s.create(part(entry, "Road"), &entry), &TrackMeshes::road);
    draw(geometry, s.create(part(entry, "Kerbs"), &entry), &TrackMeshes::kerbs);

    // Walls (city) or fences (country) of thick closed boxes, drawn as one mesh. Their colliders
    // come in short stretches of one side each, so that a ray only visits the walls beside it and
    // none across the road.
    const std::string barrierName = layout.family == TrackFamily::Modern ? "Walls" : "Fences";
    SceneObject& barriers = s.create(part(entry, barrierName), &entry);
    draw(geometry, barriers, &TrackMeshes::barriers);
    const size_t perSide = plan.barriers.size() / 2;
    int stretches = 0;
    for (size_t side = 0; side < 2; ++side)
        for (size_t first = 0; first < perSide; first += kBoxesPerBarrierStretch) {
            const size_t from = side * perSide + first,
                         to = side * perSide + std::min(perSide, first + kBoxesPerBarrierStretch);
            SceneObject& stretch = s.create(part(entry, barrierName + std::to_string(++stretches)), &barriers);
            stretch.setLayer(TrackLayers::kBarrier);
            Collider& wall = stretch.add<Collider>();
            wall.shape = ShapeKind::Mesh;
            geometry.fills.push_back([&wall, &plan, from, to](const EntryGeometry&) {
                MeshData boxes;
                for (size_t i = from; i < to; ++i) {
                    const BarrierBox& b = plan.barriers[i];
                    boxes.addBox(b.centre, b.halfExtents, b.yaw);
                }
                wall.vertices = std::move(boxes.vertices);
                wall.indices.assign(boxes.indices.begin(), boxes.indices.end());
            });
        }

    SceneObject& props = s.create(part(entry, layout.family == TrackFamily::Modern ? "Buildings" : "Trees"), &entry);
    draw(geometry, props, &TrackMeshes::props);
    draw(geometry, s.create(layout.family == TrackFamily::Modern ? "Roofs" : "TreeCrowns", &props),
         &TrackMeshes::propTops);
}

}  // namespace

namespace {

// What an entry is built from, worked out once per entry for the process, so that every later
// race scene (a restart, the next level) shares it: the plan at once, for it places the entry's
// objects; the triangles when the entry is first switched on.
const TrackPlan& entryPlan(TrackList list, int entry) {
    static std::map<std::pair<TrackList, int>, std::unique_ptr<const TrackPlan>> cache;
    auto& slot = cache[{list, entry}];
    if (!slot) {
        const TrackSelection sel = trackSelection(list, entry);
        slot = std::make_unique<const TrackPlan>(planTrack(*sel.layout, sel.direction));
    }
    return *slot;
}

// Only the entry switched on last is kept: a restart of the same track reuses it, and another
// track replaces it. The meshes its scene draws are shared with the scene's parts and go with it.
const EntryGeometry& entryGeometry(TrackList list, int entry) {
    static std::pair<TrackList, int> keptFor;
    static std::unique_ptr<const EntryGeometry> kept;
    if (!kept || keptFor != std::pair{list, entry}) {
        kept.reset();
        const TrackSelection sel = trackSelection(list, entry);
        const TrackPath path(*sel.layout, sel.direction);
        auto geometry = std::make_unique<EntryGeometry>();
        geometry->meshes = buildTrackMeshes(*sel.layout, path, entryPlan(list, entry));
        geometry->road = roadSurface(*sel.layout, path);
        kept = std::move(geometry);
        keptFor = {list, entry};
    }
    return *kept;
}

}  // namespace

TrackSelection trackSelection(TrackList list, int entry) {
    bool modern = list == TrackList::ModernTrackForward || list == TrackList::ModernTrackBackward;
    bool forward = list == TrackList::ModernTrackForward || list == TrackList::GreenTrackForward;
    return {&trackLayout(modern ? TrackFamily::Modern : TrackFamily::Green, entry),
            forward ? Direction::Forward : Direction::Backward};
}

void fillTrackEntry(Scene& s, SceneObject& entry, const TrackEntryRefs& refs) {
    const TrackLayout& layout = *trackSelection(refs.list, refs.entry).layout;
    const TrackPlan& plan = entryPlan(refs.list, refs.entry);

    // First on the entry, so that every part has its triangles before it starts.
    TrackGeometry& geometry = entry.add<TrackGeometry>();
    geometry.source = [list = refs.list, index = refs.entry]() -> const EntryGeometry& {
        return entryGeometry(list, index);
    };
    // Next, so that the navigation mesh exists before any racer's agent joins it.
    DrivableSurface& drivable = entry.add<DrivableSurface>();
    drivable.cacheKey = entry.name();
    geometry.fills.push_back([&drivable](const EntryGeometry& g) {
        drivable.vertices = g.road.vertices;
        drivable.indices.assign(g.road.indices.begin(), g.road.indices.end());
    });

    buildSurfaces(s, entry, layout, plan, geometry);
    entry.add<StreetLamps>().posts = streetLampsAlong(plan.waypoints);

    SceneObject& waypoints = s.create(part(entry, "Waypoints"), &entry);
    WaypointContainer& container = waypoints.add<WaypointContainer>();
    for (size_t k = 0; k < plan.waypoints.size(); ++k) {
        SceneObject& w = s.create("Waypoint" + std::to_string(k), &waypoints);
        w.setLocalPosition(plan.waypoints[k]);
        container.waypoints.push_back(&w);
    }

    // The checkpoints in lap order, each waiting for the one before it; the finish line for the last.
    CheckpointRecorder* previous = nullptr;
    for (size_t k = 0; k < plan.checkpoints.size(); ++k) {
        SceneObject& cp = s.create(part(entry, "Checkpoint" + std::to_string(k + 1)), &entry);
        place(cp, plan.checkpoints[k]);
        gate(cp, plan);
        draw(geometry, cp, &TrackMeshes::banner);
        Label& label = s.create("CheckpointPlace", &cp).add<Label>();
        label.text = "";
        CheckpointRecorder& recorder = cp.add<CheckpointRecorder>();
        recorder.placeLabel = &label;
        recorder.previous = previous;
        recorder.banner = refs.hud.checkpointBanner;
        recorder.race = &refs.race->state;
        previous = &recorder;
    }

    SceneObject& finish = s.create(part(entry, "FinishLine"), &entry);
    finish.setTag(tags::kFinish);
    place(finish, plan.finish);
    gate(finish, plan);
    draw(geometry, finish, &TrackMeshes::finish);
    finish.add<DrawnProp>().model = PropModel::FinishGantry;
    FinishLineRecorder& line = finish.add<FinishLineRecorder>();
    line.lastCheckpoint = previous;
    line.race = &refs.race->state;

    SceneObject& coins = s.create(part(entry, "Coins"), &entry);
    for (size_t k = 0; k < plan.coins.size(); ++k) {
        SceneObject& coin = s.create(part(entry, "Coin" + std::to_string(k)), &coins);
        coin.setTag(tags::kCoin);
        coin.setLocalPosition(plan.coins[k]);
        coin.add<DrawnProp>().model = PropModel::Coin;
        coin.add<CoinPickup>();
        staticBox(coin, {1.6f, 1.6f, 1.6f}, TrackLayers::kPickup, true);
    }

    SceneObject& grid = s.create(part(entry, "PlayerSpawn"), &entry);
    place(grid, plan.playerGrid);
    PlayerSpawn& playerSpawn = grid.add<PlayerSpawn>();
    playerSpawn.playerQuads = refs.playerQuads;
    playerSpawn.race = &refs.race->state;
    for (size_t k = 0; k < plan.opponentGrid.size(); ++k) {
        SceneObject& spawn = s.create(part(entry, "OppSpawn" + std::to_string(k + 1)), &entry);
        place(spawn, plan.opponentGrid[k]);
        OpponentSpawn& slot = spawn.add<OpponentSpawn>();
        slot.bike = refs.race->opponents[k].bike;
        slot.firstWaypoint = 0;  // the first waypoint lies ahead of the whole grid
    }
}

}  // namespace qr
