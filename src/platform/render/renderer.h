#pragma once
// The forward renderer: sky, stars, meshes from the scene, the renderer's own props (quad bikes,
// coins, finish gantries, ground), blob shadows, headlights at night and fog. Needs a current
// OpenGL 3.3 core context for its whole life.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/render/frame_view.h"
#include "platform/render/geometry.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/light_choice.h"
#include "platform/render/mesh_chunks.h"
#include "platform/ui/ui_layout.h"

namespace qr {

class BikeLook;
class DrawnMesh;
class Engine;
class Log;
class SkyMaterial;
struct Lighting;
struct MeshData;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int width = 0, height = 0;  // of the 3D picture after the resolution scale
    int programChanges = 0;
    bool reused = false;  // the 3D picture is the last frame's: nothing in it moved
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Empty when every program compiled.
    const std::string& error() const { return error_; }

    // Draws the engine's current scene into the bound default framebuffer of this size. A size
    // under a pixel, or beyond what the context can draw, draws nothing and is logged.
    void draw(Engine& engine, int width, int height);
    // The most pixels the 3D picture may have, scaled up to the window below the widgets; 0 for
    // no limit but the quality's own scale. Where the window has more pixels than a frame can
    // fill in time (a phone's screen in the browser).
    void limitPicturePixels(double pixels) { picturePixels_ = pixels; }
    const RenderStats& stats() const { return stats_; }
    // A window of this size can be drawn: it has some area and is within the context's limits.
    bool windowDrawable(int width, int height) const;
    // Bytes of the pictures the renderer keeps on the GPU side (3D target, model views).
    size_t targetBytes() const;

    // Draws each 3D model widget of the frame into a texture of its size, at most the frame's; the
    // widget painter shows them in their place among the other widgets. Keys are the ModelView
    // components. A widget under a pixel is left out; sizes refused or cut are logged.
    const std::map<const Component*, unsigned>& drawModelViews(const UiFrame& frame, float seconds, Log& log);
    // One bike on its stand, turned as after `seconds`, into the bound framebuffer of w x h.
    void drawBikeModel(const BikeLook& bike, int w, int h, float seconds);

private:
    struct Target;
    struct ModelTarget;
    struct Surface;
    struct Part {
        GpuMesh mesh;
        Vec3 colour;
        float emissive = 0;
        int pattern = 0;
    };
    // A scene mesh on the GPU, cut into cells for culling and lighting.
    struct SceneMesh {
        GpuMesh mesh;
        std::vector<MeshChunk> chunks;
        float top = 0;  // the highest vertex, in the mesh's own frame
    };
    // What every surface program of one view shares.
    struct ViewUniforms {
        Mat4 viewProj;
        Vec3 eye, sunDir, sunColour, ambient, fog;
        float fogEnd = 1;
        int serial = 0;
    };
    Part makePart(const Geometry& g, Vec3 colour, float emissive = 0, int pattern = 0);
    void drawPart(const Part& p, const Mat4& model, const ChosenLights& lights);
    void drawPart(const GpuMesh& mesh, const Mat4& model, Vec3 colour, float emissive, int pattern,
                  const ChosenLights& lights);
    // Binds the surface program for this many lights and sets the per-draw uniforms.
    Surface& useSurface(const Mat4& model, Vec3 colour, float emissive, int pattern, const ChosenLights& lights);
    void drawSky(const FrameView& view, float aspect);
    void drawScene(Engine& engine, const FrameView& view, const QualitySettings& q, float aspect);
    void drawSceneMeshes(Scene& scene, const ViewVolume& volume, const QualitySettings& q);
    void drawSceneMesh(const DrawnMesh& m, const ViewVolume& volume, const QualitySettings& q);
    void drawVehicle(const VehicleView& v, const ChosenLights& lights);
    void drawSeeThroughVehicles(const FrameView& view);
    void drawShadows(const std::vector<Blob>& blobs);
    void drawSkids(const std::vector<SkidSegment>& skids);
    void drawDebugLines(const Scene& scene, const Mat4& viewProj);
    void setLighting(const CameraPose& camera, const Lighting& l, const QualitySettings& q, float aspect);
    void gatherLights(const FrameView& view, const Lighting& l);
    ChosenLights lightsFor(Vec3 centre, float radius) const { return chooseLights(lights_, centre, radius); }
    const SceneMesh& meshFor(const MeshData& data);
    // Logs a size refused or cut once, not every frame it stays so; an empty line means all is well.
    static void noteSize(Log& log, std::string& last, const std::string& line, bool fault);

    std::string error_;
    // Surface patterns: 0 flat, kSpecklePattern the ground's speckle, 2 chequer.
    static constexpr int kPatterns = 3, kSpecklePattern = 1;
    // One program per light count, highlights on or off and pattern.
    std::array<std::unique_ptr<Surface>, (kMaxLightsPerDraw + 1) * 2 * kPatterns> surfaces_;
    bool specular_ = false, detail_ = false;
    float alpha_ = 1.0f;  // the opacity surfaces draw with
    const Surface* current_ = nullptr;
    ViewUniforms viewUniforms_;
    GlProgram sky_, stars_, lines_, shadow_;
    GLuint emptyVao_ = 0;
    GpuMesh starMesh_;
    int starCount_ = 0;
    Part ground_, stand_, lampPost_, lampHead_, bikeFrame_, bikeLamp_, riderSuit_, tyre_, rim_, flame_, coin_,
        gantryPosts_, gantryBanner_;
    GpuMesh bikeBody_, helmet_;
    std::map<const MeshData*, SceneMesh> meshes_;
    struct OrderedMesh {
        float top;
        size_t order;
        const DrawnMesh* mesh;
    };
    std::vector<OrderedMesh> meshOrder_;  // this frame's scene meshes, highest first
    uint64_t meshesForScene_ = 0;         // serial of the scene the caches above were made for
    WheelMemory wheels_;
    FrameView view_;
    std::vector<PointLight> lights_;
    struct SkidVertex {
        Vec3 position;
        uint32_t normal;
    };
    std::vector<Vec3> lampLights_, lineVerts_;
    std::vector<SkidVertex> skidVerts_;
    std::vector<float> shadowVerts_;
    std::unique_ptr<Target> target_;
    struct StillKey {
        Vec3 eye;
        std::array<float, 4> rotation{};
        float fieldOfView = 0;
        const SkyMaterial* sky = nullptr;
        int quality = -1, width = 0, height = 0;
        bool operator==(const StillKey&) const = default;
    };
    StillKey stillKey_;
    bool stillValid_ = false;
    std::map<const Component*, std::unique_ptr<ModelTarget>> modelTargets_;
    std::map<const Component*, unsigned> modelTextures_;
    GLuint skidVao_ = 0, skidVbo_ = 0, lineVao_ = 0, lineVbo_ = 0, shadowVao_ = 0, shadowVbo_ = 0;
    double picturePixels_ = 0;
    RenderStats stats_;
    int largestSide_ = 0;  // of a picture this context can draw into
    std::string sizeNote_, modelSizeNote_;
};

}  // namespace qr
