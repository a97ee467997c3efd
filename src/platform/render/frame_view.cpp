/*
 * Turns a scene's component state into the plain lists that one drawn frame needs. The bikes are
 * gathered first, because without a running camera the view is aimed at the first of them. The
 * chosen eye then fixes the draw range, which culls the bikes and filters coins, gantries, lamps
 * and skid marks. Shadow patches are derived from the bikes that remain, and the finished lists
 * decide whether the picture is still. WheelMemory is the one state carried between frames; the
 * lists are emptied and refilled.
 */
#include "platform/render/frame_view.h"

#include <array>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/render/bike_look.h"
#include "platform/render/drawn_props.h"
#include "platform/render/mesh.h"
#include "platform/render/props.h"
#include "platform/render/skid_marks.h"
#include "platform/render/sky_material.h"
#include "platform/ui/widgets.h"

namespace qr {

namespace {

// Sets `chased` only when a running camera is found, so the caller must start it at false.
// `vehicles` must not be culled yet: culling needs the eye chosen here.
CameraPose findCamera(Scene& scene, const std::vector<VehicleView>& vehicles, bool& chased) {
    CameraPose cam;
    if (const Camera* c = runningCamera(scene)) {
        chased = true;
        cam.eye = c->object().position();
        cam.rotation = c->object().rotation();
        cam.fieldOfView = c->fieldOfView;
        return cam;
    }
    // No camera in the scene (menus): look at the first bike from its front quarter.
    Vec3 target{0, 0.6f, 0};
    Vec3 eye{3.2f, 1.8f, 4.2f};
    if (!vehicles.empty()) {
        const SceneObject& o = *vehicles.front().object;
        target = o.position() + kUp * 0.6f;
        eye = o.position() + o.rotation().rotate({3.2f, 1.2f, 4.2f});
    }
    Vec3 look = (target - eye).normalized();
    float yaw = std::atan2(look.x, look.z) / kDegToRad;
    // Negated so that looking down gives a positive pitch. With no bikes, the eye at (3.2, 1.8,
    // 4.2) and target (0, 0.6, 0) give look.y of about -0.22, so pitch is about 12.8 degrees and
    // yaw about -142.7.
    float pitch = -std::asin(std::clamp(look.y, -1.0f, 1.0f)) / kDegToRad;
    cam.eye = eye;
    cam.rotation = Quat::fromEuler(pitch, yaw, 0);
    return cam;
}

}  // namespace

void drawingPose(const SceneObject& o, Vec3& position, Quat& rotation) {
    if (const auto* world = o.scene().system<PhysicsWorld>()) {
        world->drawPose(o, position, rotation);
        return;
    }
    position = o.position();
    rotation = o.rotation();
}

// The first call for an object only records its position and returns 0. `wheelRadius` must not be
// zero, since the distance is divided by it; vehicleView puts kWheelRadius in place of a radius of
// zero or less.
float WheelMemory::spin(const SceneObject* o, Vec3 position, Vec3 forward, float wheelRadius) {
    auto [it, fresh] = last_.try_emplace(o, Entry{position, 0});
    if (!fresh) {
        // Only movement along `forward` counts, with its sign: reversing rolls the wheels back and
        // a sideways slide does not turn them. Rolling 0.33 m on a 0.33 m wheel is one radian,
        // about 57.3 degrees.
        float travelled = dot(position - it->second.position, forward);
        it->second.spinDeg = std::fmod(it->second.spinDeg + travelled / wheelRadius / kDegToRad, 360.0f);
        it->second.position = position;
    }
    return it->second.spinDeg;
}

VehicleView vehicleView(const SceneObject& o, const BikeLook& look, WheelMemory& wheels) {
    VehicleView vv;
    vv.object = &o;
    Vec3 pos;
    Quat rot;
    drawingPose(o, pos, rot);
    float radius = look.wheelRadius > 0 ? look.wheelRadius : kWheelRadius;
    vv.wheelScale = radius / kWheelRadius;
    // The body's origin sits at axle height; the model stands on the ground.
    vv.model = Mat4::pose(pos, rot) * Mat4::pose({0, -radius, 0}, {});
    vv.body = look.look.bodyColour;
    vv.seat = look.look.seatColour;
    vv.tyre = look.look.wheelColour;
    vv.rider = {0.15f, 0.15f, 0.2f};
    float spin = wheels.spin(&o, pos, rot.rotate(kForward), radius);
    float steer = std::clamp(look.steer, -1.0f, 1.0f) * kMaxSteerDeg;
    vv.nitro = look.flame;
    vv.opacity = look.opacity;
    for (size_t i = 0; i < 4; ++i) {
        if (const SceneObject* w = look.wheels[i]) {
            // The bike's controller keeps the wheel objects on the suspension, steered and turning.
            Vec3 wp;
            Quat wr;
            drawingPose(*w, wp, wr);
            // Scaled across the axle only: the x axis keeps the model's tyre width while y and z
            // follow the radius. A radius of 0.495 gives a scale of 1.5.
            vv.wheels[i] = Mat4::pose(wp, wr, {1, vv.wheelScale, vv.wheelScale});
        } else {
            // The right-hand turn applies first: the wheel rolls about its own axle, then the
            // front pair (0 and 1) is steered. Swapped, the steered wheels would roll about the
            // unsteered axle and wobble.
            Quat turn = Quat::angleAxis(i < 2 ? steer : 0.0f, kUp) * Quat::angleAxis(spin, kRight);
            vv.wheels[i] = vv.model * Mat4::pose(props::kWheelCentres[i], turn);
        }
    }
    return vv;
}

namespace {

// What is close enough to the camera to draw.
struct DrawRange {
    Vec3 eye;
    float farSq;
    // Compares squared distances to save a square root. A point exactly at the draw distance is
    // outside.
    bool contains(Vec3 p) const { return (p - eye).lengthSquared() < farSq; }
};

// Empties the lists, keeping their storage for this frame.
void startView(Engine& engine, FrameView& v) {
    v.camera = {};
    v.still = false;
    v.vehicles.clear();
    v.coins.clear();
    v.gantries.clear();
    v.blobs.clear();
    v.skids.clear();
    v.lamps.clear();
    v.gameTime = static_cast<float>(engine.time().gameTime);
    // Null when there is no sky or it is another kind of material; later steps then treat the
    // scene as not at night.
    v.sky = dynamic_cast<const SkyMaterial*>(engine.renderSky());
}

void addVehicles(const Scene& scene, WheelMemory& wheels, FrameView& v) {
    for (const auto& owned : scene.objects()) {
        SceneObject& o = *owned;
        if (!o.activeInScene()) continue;
        const auto* look = o.find<BikeLook>();
        // A bike with a screen rectangle is a widget (the menu's display), not part of the world.
        if (!look || o.find<UiRect>()) continue;
        v.vehicles.push_back(vehicleView(o, *look, wheels));
    }
}

void addBlobShadows(FrameView& v) {
    for (auto& vv : v.vehicles) {
        if (vv.opacity < 1.0f) continue;
        // On the ground the wheels touch, which the suspension may hold above the model's foot.
        const Vec3 foot{vv.model.at(0, 3), vv.model.at(1, 3), vv.model.at(2, 3)};
        // Column 1 of the model matrix is the bike's up axis and column 3 its position, so the
        // patch tilts with the bike on a slope.
        const Vec3 up = Vec3{vv.model.at(0, 1), vv.model.at(1, 1), vv.model.at(2, 1)}.normalized();
        float axles = 0;
        // Averages the four wheel centres' height above the foot, measured along the bike's up. If
        // that is 0.43 with a 0.33 wheel radius, the patch lies 0.10 above the foot.
        for (const Mat4& w : vv.wheels) axles += dot(Vec3{w.at(0, 3), w.at(1, 3), w.at(2, 3)} - foot, up) * 0.25f;
        v.blobs.push_back({foot + up * (axles - kWheelRadius * vv.wheelScale), 1.3f, up});
    }
}

// Any scene mesh drawn: the picture may then change without anything in the lists moving.
bool drawsSceneMeshes(const Scene& scene) {
    for (const DrawnMesh* m : scene.all<DrawnMesh>())
        if (m->mesh && m->isRunning()) return true;
    return false;
}

// A finish line that is only a strip on the road gets a gantry over it, as wide as the strip.
void addGantry(const SceneObject& o, FrameView& v) {
    float halfWidth = kGantryHalfWidth;
    if (const DrawnMesh* m = o.find<DrawnMesh>(); m && m->mesh && !m->mesh->vertices.empty()) {
        float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
        for (Vec3 p : m->mesh->vertices) {
            lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
            lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
        }
        if (highY - lowY > kUprightHeight) return;  // it has its own structure
        // Half the mesh's extent along its own x, at least 1 so that a very narrow mesh still gets
        // a usable gantry. A strip from -5 to 5 gives 5, an x scale of 5 / 7.3, about 0.68.
        halfWidth = std::max(1.0f, (highX - lowX) * 0.5f);
    }
    Vec3 pos;
    Quat rot;
    drawingPose(o, pos, rot);
    v.gantries.push_back(Mat4::pose(pos, rot, {halfWidth / kGantryHalfWidth, 1, 1}));
}

void addCoinsAndGantries(const Scene& scene, const DrawRange& range, FrameView& v) {
    for (const DrawnProp* p : scene.all<DrawnProp>()) {
        const SceneObject& o = p->object();
        if (!p->isRunning() || !range.contains(o.position())) continue;
        if (p->model == PropModel::Coin) {
            // The angle comes from game time alone, so all coins turn in step, one full turn every
            // two seconds.
            Quat spin = Quat::angleAxis(v.gameTime * kCoinSpinDegPerSecond, kUp);
            v.coins.push_back(Mat4::pose(o.position() + kUp * 0.6f, spin));
        } else {
            addGantry(o, v);
        }
    }
}

// The running street lamps' posts, each in its object's space.
void addStreetLamps(const Scene& scene, const DrawRange& range, FrameView& v) {
    for (const StreetLamps* lamps : scene.all<StreetLamps>()) {
        if (!lamps->isRunning()) continue;
        const SceneObject& o = lamps->object();
        const Mat4 space = Mat4::pose(o.position(), o.rotation());
        for (const LampPost& post : lamps->posts) {
            const Mat4 m = space * Mat4::pose(post.foot, Quat::angleAxis(post.yawDeg, kUp));
            // Transforming the origin gives the post's foot in the world. Each post is tested by
            // itself, as one row can reach beyond the draw range.
            if (range.contains(m.transformPoint({}))) v.lamps.push_back(m);
        }
    }
}

void addSkidMarks(const Scene& scene, const DrawRange& range, FrameView& v) {
    const auto* skids = scene.system<SkidMarks>();
    if (!skids) return;
    const auto& marks = skids->marks();
    for (const SkidMark& m : marks) {
        // Skips slots with serial 0 and marks without a valid predecessor index, such as the start
        // of a chain, which has nothing to join to.
        if (m.serial == 0 || m.previous < 0 || m.previous >= static_cast<int>(marks.size())) continue;
        const SkidMark& p = marks[static_cast<size_t>(m.previous)];
        // An overwritten predecessor belongs to a newer chain.
        if (p.serial == 0 || p.serial >= m.serial || !range.contains(m.position)) continue;
        v.skids.push_back({p.position, m.position, m.normal, m.intensity});
    }
}

}  // namespace

// Starts from an empty view, so it allocates its lists anew; a caller drawing every frame can keep
// one FrameView and use the other overload.
FrameView buildFrameView(Engine& engine, const QualitySettings& q, WheelMemory& wheels) {
    FrameView v;
    buildFrameView(engine, q, wheels, v);
    return v;
}

void buildFrameView(Engine& engine, const QualitySettings& q, WheelMemory& wheels, FrameView& v) {
    startView(engine, v);
    Scene* scene = engine.scene();
    // Without a scene the view keeps the default camera and empty lists, and `still` stays false.
    if (!scene) return;

    addVehicles(*scene, wheels, v);
    bool chased = false;
    v.camera = findCamera(*scene, v.vehicles, chased);
    const DrawRange range{v.camera.eye, q.drawDistance * q.drawDistance};
    // Must come after findCamera, which may use the first bike, and before the shadows, so that
    // culled bikes leave no patch behind.
    std::erase_if(v.vehicles, [&](const VehicleView& vv) { return !range.contains(vv.object->position()); });
    if (q.blobShadows) addBlobShadows(v);
    const bool meshes = drawsSceneMeshes(*scene);
    addCoinsAndGantries(*scene, range, v);
    if (v.sky && v.sky->night) addStreetLamps(*scene, range, v);
    if (q.skidMarks) addSkidMarks(*scene, range, v);
    // Judged on the culled lists, so a coin beyond the draw distance does not stop the view from
    // being still. Scene meshes count at any distance.
    v.still = !chased && !meshes && v.vehicles.empty() && v.coins.empty() && v.gantries.empty() && v.skids.empty() &&
              v.lamps.empty() && !(v.sky && v.sky->night);
}

}  // namespace qr
