#include "platform/render/frame_view.h"

#include <array>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh.h"
#include "platform/render/sky_material.h"
#include "platform/render/vehicle_look.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace qr {

namespace {

// Body colours by racer tag, for bikes without a look of their own.
struct TagColour {
    const char* tag;
    Vec3 body;
};
constexpr std::array<TagColour, 5> kRacerColours{{{"Player", {0.85f, 0.12f, 0.1f}},
                                                  {"AI1", {0.1f, 0.35f, 0.85f}},
                                                  {"AI2", {0.15f, 0.7f, 0.2f}},
                                                  {"AI3", {0.95f, 0.75f, 0.1f}},
                                                  {"AI4", {0.6f, 0.2f, 0.75f}}}};

Vec3 colourForTag(const std::string& tag) {
    for (auto& t : kRacerColours)
        if (tag == t.tag) return t.body;
    return {0.6f, 0.6f, 0.6f};
}

CameraPose findCamera(Scene& scene, const std::vector<VehicleView>& vehicles) {
    CameraPose cam;
    for (ChaseCamera* c : scene.all<ChaseCamera>())
        if (c->isRunning()) {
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

float WheelMemory::spin(const SceneObject* o, Vec3 position, Vec3 forward, float wheelRadius) {
    auto [it, fresh] = last_.try_emplace(o, Entry{position, 0});
    if (!fresh) {
        float travelled = dot(position - it->second.position, forward);
        it->second.spinDeg = std::fmod(it->second.spinDeg + travelled / wheelRadius / kDegToRad, 360.0f);
        it->second.position = position;
    }
    return it->second.spinDeg;
}

FrameView buildFrameView(Engine& engine, const QualitySettings& q, WheelMemory& wheels) {
    FrameView v;
    v.gameTime = static_cast<float>(engine.time().gameTime);
    v.sky = dynamic_cast<const SkyMaterial*>(engine.renderSky());
    Scene* scene = engine.scene();
    if (!scene) return v;

    for (const auto& owned : scene->objects()) {
        SceneObject& o = *owned;
        if (!o.activeInScene()) continue;
        auto* controller = o.find<VehicleController>();
        auto* look = o.find<VehicleLook>();
        if (!controller && !look) continue;
        VehicleView vv;
        vv.object = &o;
        Vec3 pos;
        Quat rot;
        drawingPose(o, pos, rot);
        vv.model = Mat4::pose(pos, rot);
        vv.body = look ? look->body : colourForTag(o.tag());
        vv.rider = look ? look->rider : Vec3{0.15f, 0.15f, 0.2f};
        vv.hasRider = look ? look->hasRider : true;
        vv.wheelSpinDeg = wheels.spin(&o, pos, rot.rotate(kForward), kWheelRadius);
        vv.steerDeg = controller ? std::clamp(controller->steerInput, -1.0f, 1.0f) * kMaxSteerDeg : 0.0f;
        vv.nitro = o.tag() == "Player" && engine.input().nitro && controller && controller->canBeControlled;
        v.vehicles.push_back(vv);
    }
    v.camera = findCamera(*scene, v.vehicles);

    const float farSq = q.drawDistance * q.drawDistance;
    auto near = [&](Vec3 p) { return (p - v.camera.eye).lengthSquared() < farSq; };
    std::erase_if(v.vehicles, [&](const VehicleView& vv) { return !near(vv.object->position()); });
    if (q.blobShadows)
        for (auto& vv : v.vehicles) v.blobs.push_back({{vv.model.at(0, 3), vv.model.at(1, 3), vv.model.at(2, 3)}, 1.3f});

    for (const auto& owned : scene->objects()) {
        SceneObject& o = *owned;
        if (!o.activeInScene() || !near(o.position())) continue;
        if (o.tag() == "coin") {
            Quat spin = Quat::angleAxis(v.gameTime * kCoinSpinDegPerSecond, kUp);
            v.coins.push_back(Mat4::pose(o.position() + kUp * 0.6f, spin));
        } else if (o.tag() == "Finish" && !o.find<DrawnMesh>()) {
            Vec3 pos;
            Quat rot;
            drawingPose(o, pos, rot);
            v.gantries.push_back(Mat4::pose(pos, rot));
        }
    }
    return v;
}

}  // namespace qr
