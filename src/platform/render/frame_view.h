#pragma once
// What one frame of the 3D view shows, read from the scene's component state. Kept apart from
// GL so it is built, and tested, the same way with or without a window.
#include <array>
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
    Mat4 model;  // the bike's model frame, origin on the ground under its centre
    Vec3 body, seat, tyre, rider;
    bool hasRider = true;
    std::array<Mat4, 4> wheels;  // front left, front right, rear left, rear right
    float wheelScale = 1;        // radius against the model's own wheel
    bool nitro = false;
    float opacity = 1;  // below 1: a see-through bike (a ghost) that casts no shadow or light
};

// A soft shadow patch on the ground: centre, radius, and the ground's up (the racer's).
struct Blob {
    Vec3 centre;
    float radius;
    Vec3 up{0, 1, 0};
};

// A skid mark segment between two marks of one chain, lying on the ground.
struct SkidSegment {
    Vec3 from, to, normal;
    float intensity;
};

struct FrameView {
    CameraPose camera;
    const SkyMaterial* sky = nullptr;
    std::vector<VehicleView> vehicles;
    std::vector<Mat4> coins;     // DrawnProp coins
    std::vector<Mat4> gantries;  // DrawnProp finish gantries over strips without a structure of their own
    std::vector<Blob> blobs;
    std::vector<SkidSegment> skids;
    std::vector<Mat4> lamps;  // the running StreetLamps' posts at night, each on its post's foot
    float gameTime = 0;
    // Nothing in the 3D view moves or changes by itself (a menu's backdrop): no racers, coins,
    // marks, lamps, stars, scene meshes or chase camera. The same camera then gives the same picture.
    bool still = false;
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
// The renderer's finish gantry spans this half width unscaled; meshes taller than kUprightHeight
// are finish structures of their own.
inline constexpr float kGantryHalfWidth = 7.3f;
inline constexpr float kUprightHeight = 1.0f;

// An object's pose for drawing: between physics steps for moving bodies, else its transform.
void drawingPose(const SceneObject& o, Vec3& position, Quat& rotation);

// Fills `out`, reusing its lists' storage from the last frame.
void buildFrameView(Engine& engine, const QualitySettings& q, WheelMemory& wheels, FrameView& out);
FrameView buildFrameView(Engine& engine, const QualitySettings& q, WheelMemory& wheels);

}  // namespace qr
