#pragma once
// What one frame of the 3D view shows, read from the scene's component state. Kept apart from
// GL so it is built, and tested, the same way with or without a window.
#include <map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mat4.h"
#include "platform/render/quality.h"

namespace qr {

class Engine;
class SceneObject;
class SkyMaterial;

struct CameraPose {
    Vec3 eye{0, 3, -8};
    Quat rotation{};
    float fieldOfView = 60.0f;
};

struct VehicleView {
    const SceneObject* object = nullptr;
    Mat4 model;
    Vec3 body, rider;
    bool hasRider = true;
    float wheelSpinDeg = 0;  // about the axles, growing as the bike rolls forward
    float steerDeg = 0;      // front wheels, positive to the right
    bool nitro = false;
};

// A soft shadow patch on the ground: centre, radius.
struct Blob {
    Vec3 centre;
    float radius;
};

struct FrameView {
    CameraPose camera;
    const SkyMaterial* sky = nullptr;
    std::vector<VehicleView> vehicles;
    std::vector<Mat4> coins;
    std::vector<Mat4> gantries;  // finish lines without a mesh of their own
    std::vector<Blob> blobs;
    float gameTime = 0;
};

// Remembers each bike's last position so wheels roll with the distance travelled.
class WheelMemory {
public:
    float spin(const SceneObject* o, Vec3 position, Vec3 forward, float wheelRadius);
    void clear() { last_.clear(); }

private:
    struct Entry {
        Vec3 position;
        float spinDeg;
    };
    std::map<const SceneObject*, Entry> last_;
};

inline constexpr float kWheelRadius = 0.33f;
inline constexpr float kMaxSteerDeg = 30.0f;
inline constexpr float kCoinSpinDegPerSecond = 180.0f;

// An object's pose for drawing: between physics steps for moving bodies, else its transform.
void drawingPose(const SceneObject& o, Vec3& position, Quat& rotation);

FrameView buildFrameView(Engine& engine, const QualitySettings& q, WheelMemory& wheels);

}  // namespace qr
