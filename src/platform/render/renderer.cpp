/*
 * Draws the 3D view of a scene with OpenGL, and turning bike pictures for widgets. draw() gathers
 * a frame view, picks a picture size, has drawScene() paint solid things, then the sky, then
 * blended things, and copies an off-screen result to the window. drawModelViews() sends the same
 * vehicle drawing into textures. Both rely on useSurface(), which picks a shader variant from the
 * view uniforms, light list and current program held in members, so setLighting() must come before
 * a view's first part. GPU copies of scene meshes last until draw() sees a new scene serial.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <random>

#include "platform/core/debug_lines.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/bike_look.h"
#include "platform/render/drawn_props.h"
#include "platform/render/mesh.h"
#include "platform/render/picture_size.h"
#include "platform/render/props.h"
#include "platform/render/shaders.h"
#include "platform/render/sky_material.h"

namespace qr {

// The light and sky colours of one view, chosen together by lightingFor(). sunDir is a unit vector
// towards the light, so its y tells how high the light stands.
struct Lighting {
    Vec3 sunDir, sunColour, ambient, fog, zenith, horizon;
    bool night = false;
    // Set at night and in rain; gatherLights() then gives each solid vehicle a point light.
    bool headlights = false;
};

namespace {

// "1280x720", for the log.
std::string sizeText(float w, float h) {
    // Room for the longest floats: 39 digits and a sign for each, an x and the closing zero make
    // 82 characters.
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.0fx%.0f", static_cast<double>(w), static_cast<double>(h));
    return buf;
}

// A coin is drawn turning, by its prop, in place of any mesh of its own.
bool drawnAsCoin(const SceneObject& o) {
    const DrawnProp* p = o.find<DrawnProp>();
    return p && p->model == PropModel::Coin;
}

// With no sky material the default colours and the daylight branch apply. Night is tested first,
// so a sky that is both dark and rainy is lit as night.
Lighting lightingFor(const SkyMaterial* sky) {
    Lighting l;
    l.zenith = sky ? sky->zenith : Vec3{0.25f, 0.45f, 0.85f};
    l.horizon = sky ? sky->horizon : Vec3{0.7f, 0.82f, 0.95f};
    // Fog takes the horizon's colour, so far things fade into the edge of the sky instead of
    // standing out against it.
    l.fog = l.horizon;
    if (sky && sky->night) {
        l.night = l.headlights = true;
        l.sunDir = Vec3{-0.35f, 0.55f, 0.6f}.normalized();
        l.sunColour = {0.26f, 0.29f, 0.42f};
        l.ambient = {0.13f, 0.14f, 0.22f};
    } else if (sky && sky->rain) {
        l.sunDir = Vec3{0.3f, 0.8f, 0.2f}.normalized();
        l.sunColour = {0.5f, 0.5f, 0.52f};
        l.ambient = {0.38f, 0.39f, 0.42f};
        l.headlights = true;
    } else {
        l.sunDir = Vec3{0.45f, 0.75f, 0.35f}.normalized();
        l.sunColour = {1.0f, 0.94f, 0.84f};
        // Daylight from above and around follows the sky's own colours. The defaults give 0.25 *
        // 0.35 + 0.7 * 0.25 = 0.2625 for red.
        l.ambient = (l.zenith * 0.35f + l.horizon * 0.25f);
    }
    return l;
}

constexpr float kModelTurnDegreesPerSecond = 35.0f;
// Scene meshes are cut into cells this wide for culling and lighting.
constexpr float kMeshCell = 40.0f;
// A limit for the whole view, while kMaxLightsPerDraw sizes the lights of a single draw.
constexpr size_t kMaxLampLights = 4;
constexpr float kLampRange = 20.0f, kHeadlightRange = 16.0f;
// In the bike's own coordinates, 4.5 ahead of its origin, so the light falls on the ground in
// front rather than on the bike's middle.
constexpr Vec3 kHeadlightAt{0, 1.2f, 4.5f};
constexpr Vec3 kLightColour{1.0f, 0.9f, 0.7f};
// Bounding spheres of the renderer's own props, about their model origin.
constexpr Vec3 kBikeCentre{0, 0.7f, 0};
constexpr float kBikeRadius = 1.8f, kCoinRadius = 0.5f, kLampRadius = 4.5f, kGantryRadius = 8.0f;
constexpr Vec3 kLampCentre{0, 3.3f, 0.8f}, kGantryCentre{0, 3.0f, 0};
// Along the ground's up direction, to part a shadow from the surface it lies on.
constexpr float kShadowLift = 0.03f;
constexpr float kGroundBelow = -0.3f;
constexpr float kSkidOpacity = 0.55f;
constexpr float kNearPlane = 0.25f;

// The fog is clear to 0.3 of its end and thickens evenly from there; the shaders take the slope.
float fogScale(float fogEnd) { return 1.0f / (0.7f * fogEnd); }

// The fixed seed gives the same stars for the same count on each call.
std::vector<Vec3> starDirections(int count) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<Vec3> out;
    while (static_cast<int>(out.size()) < count) {
        Vec3 d{u(rng), u(rng), u(rng)};
        float l = d.length();
        // Points outside the unit ball are thrown away, or stars would crowd towards the corners
        // of the cube they are drawn from. Those close to the centre go too, as dividing by a tiny
        // length is inexact.
        if (l < 0.05f || l > 1.0f) continue;
        d = d / l;
        // Folds directions below or near the horizon upwards: a y of -0.5 becomes 0.54 and 0.03
        // becomes 0.01. The result stays above zero but is no longer of unit length, hence the
        // second normalizing.
        if (d.y < 0.04f) d.y = -d.y + 0.04f;
        out.push_back(d.normalized());
    }
    return out;
}

}  // namespace

// The off-screen picture the 3D view goes into when it is scaled down or multisampled.
struct Renderer::Target {
    // A depth of 0 means that no depth buffer exists; keepDepth() and targetBytes() both read it
    // that way.
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    // Makes the colour buffer alone. keepDepth(true) has to follow before anything that needs the
    // depth test is drawn here.
    Target(int w, int h, int s) : width(w), height(h), samples(s) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        // A sample count of 0 makes an ordinary buffer with one sample a pixel, so one call serves
        // both cases.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~Target() {
        if (depth) glDeleteRenderbuffers(1, &depth);
        glDeleteRenderbuffers(1, &colour);
        glDeleteFramebuffers(1, &fbo);
    }
    // Depth only while drawing into it: a kept still picture needs its colour alone.
    void keepDepth(bool on) {
        // Already as asked: a moving view calls this each frame and must not make a new buffer
        // each time.
        if (on == (depth != 0)) return;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (on) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            // Size and sample count must match the colour buffer's, or the framebuffer is
            // incomplete and takes no drawing.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (!on) {
            // Deleting a renderbuffer detaches it from the framebuffer bound at that moment, so
            // this has to run while fbo is still bound.
            glDeleteRenderbuffers(1, &depth);
            depth = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// A model widget's picture: a colour texture the widget painter can show, and depth.
struct Renderer::ModelTarget {
    GLuint fbo = 0, texture = 0, depth = 0;
    int width = 0, height = 0;
    ModelTarget(int w, int h) : width(w), height(h) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Reserves storage without filling it; drawModelViews() clears it before drawing. Only one
        // mipmap level exists, so the minifying filter must be one that needs no others, or the
        // texture is incomplete and cannot be sampled.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Made at the widget's size and shown pixel for pixel: nothing to filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~ModelTarget() {
        glDeleteRenderbuffers(1, &depth);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture);
    }
};

// One compiled variant of the surface program and its uniform locations.
struct Renderer::Surface {
    GlProgram program;
    // A uniform that a variant does not use gets location -1, and OpenGL ignores values sent
    // there, so useSurface() can set them without asking which variant it has.
    GLint model, colour, emissive, lights, lightColour, alpha;
    GLint viewProj, eye, sunDir, sunColour, ambient, fogColour, fogScale;
    // Uniform values stay with their program. useSurface() compares this with the current view's
    // serial and sends the view's values again only when they differ.
    int serial = -1;       // of the view uniforms it holds
    // Must mirror what uAlpha really holds, as useSurface() skips the upload when it equals
    // alpha_. drawSkids() changes the uniform directly and puts this value back.
    float shownAlpha = 1;  // the opacity it draws with
    explicit Surface(const std::string& fragment) : program(shaders::kSurfaceVertex, fragment.c_str()) {
        auto at = [this](const char* n) { return glGetUniformLocation(program.id(), n); };
        model = at("uModel"), colour = at("uColour"), emissive = at("uEmissive");
        lights = at("uLights"), lightColour = at("uLightColour"), alpha = at("uAlpha");
        viewProj = at("uViewProj"), eye = at("uEye"), sunDir = at("uSunDir"), sunColour = at("uSunColour");
        ambient = at("uAmbient"), fogColour = at("uFogColour"), fogScale = at("uFogScale");
    }
};

// Compiles the programs, reads the display's size limits, then builds the fixed props and the
// vertex layouts. Shader errors are collected in error_ instead of being thrown.
Renderer::Renderer()
    : sky_(shaders::kSkyVertex, shaders::kSkyFragment),
      stars_(shaders::kStarVertex, shaders::kStarFragment),
      lines_(shaders::kLineVertex, shaders::kLineFragment),
      shadow_(shaders::kShadowVertex, shaders::kShadowFragment) {
    // Texts are appended, so several broken programs are reported together.
    for (const GlProgram* p : {&sky_, &stars_, &lines_, &shadow_})
        if (!p->error().empty()) error_ += p->error();
    // The plainest surface program compiles now, so a fault in the surface shader shows at start.
    current_ = nullptr;
    ChosenLights none;
    Mat4 identity;
    // With one of the four programs broken the constructor stops here, before any vertex array,
    // buffer or prop is made.
    if (!error_.empty()) return;
    if (const std::string& e = useSurface(identity, {}, 0, 0, none).program.error(); !e.empty()) error_ += e;
    glUseProgram(0);
    // Program 0 is bound now, so the next useSurface() must not believe that its variant is still
    // in use.
    current_ = nullptr;
    // The sky is drawn without vertex attributes, yet a core profile still wants some vertex array
    // bound.
    glGenVertexArrays(1, &emptyVao_);
    GLint renderbuffer = 0, texture = 0, viewport[2] = {};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The 3D picture is a renderbuffer, a widget's picture is a texture, and both are drawn
    // through a viewport, so the tightest limit holds for all sizes.
    largestSide_ = std::min({renderbuffer, texture, viewport[0], viewport[1]});
    const Vec3 dark{0.12f, 0.12f, 0.13f};
    ground_ = makePart(props::groundPlane(3000.0f), {0.42f, 0.5f, 0.32f}, 0, 1);
    lampPost_ = makePart(props::lampPost(), {0.3f, 0.3f, 0.33f});
    lampHead_ = makePart(props::lampHead(), {1.0f, 0.88f, 0.6f}, 1.0f);
    Geometry stand;
    stand.addCylinder({0, -0.06f, 0}, kUp, 1.6f, 0.06f, 40);
    stand_ = makePart(stand, {0.32f, 0.34f, 0.4f}, 0, 0);
    glGenVertexArrays(1, &skidVao_);
    glGenBuffers(1, &skidVbo_);
    glBindVertexArray(skidVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skidVbo_);
    // Position and the ground's normal, as the surface program takes them.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkidVertex), nullptr);
    glEnableVertexAttribArray(1);
    // The normal is one 32-bit word, read as signed parts scaled to -1..1. OpenGL demands a
    // component count of 4 for this packed type.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(SkidVertex),
                          reinterpret_cast<const void*>(offsetof(SkidVertex, normal)));
    // Debug lines: position and colour interleaved.
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    // Relies on Vec3 being three floats without padding. drawDebugLines() fills the buffer in the
    // same order: a position, then its colour.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec3), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec3), reinterpret_cast<const void*>(sizeof(Vec3)));
    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &shadowVbo_);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glEnableVertexAttribArray(0);
    // Five floats a vertex: a position, then the corner's place within the patch from -1 to 1.
    // drawShadows() writes them in this order and divides by 5 to count vertices.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // Unbound so that later buffer and attribute calls cannot alter the shadow layout.
    glBindVertexArray(0);
    // Kept as a bare mesh, since its colour belongs to each vehicle. drawVehicle() also recolours
    // the frame, suit and tyre, while lamp, rim and flame keep the colours given here.
    bikeBody_ = GpuMesh::faceted(props::bikeBody().positions, props::bikeBody().indices);
    bikeFrame_ = makePart(props::bikeFrame(), dark);
    bikeLamp_ = makePart(props::bikeLamp(), {1.0f, 0.97f, 0.8f}, 1.0f);
    riderSuit_ = makePart(props::riderSuit(), {0.15f, 0.15f, 0.2f});
    Geometry helmet = props::riderHelmet();
    helmet_ = GpuMesh::faceted(helmet.positions, helmet.indices);
    tyre_ = makePart(props::wheelTyre(), {0.06f, 0.06f, 0.06f});
    rim_ = makePart(props::wheelRim(), {0.7f, 0.7f, 0.72f});
    flame_ = makePart(props::flame(), {0.3f, 0.6f, 1.0f}, 1.0f);
    coin_ = makePart(props::coin(), {1.0f, 0.78f, 0.15f}, 0.35f);
    gantryPosts_ = makePart(props::gantryPosts(), {0.85f, 0.85f, 0.88f});
    gantryBanner_ = makePart(props::gantryBanner(), {0.95f, 0.95f, 0.95f}, 0.2f, 2);
}

// Needs the context still current. The zero tests pass over objects that were not made; the
// off-screen targets delete their own in their destructors.
Renderer::~Renderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (skidVao_) glDeleteVertexArrays(1, &skidVao_);
    if (skidVbo_) glDeleteBuffers(1, &skidVbo_);
    if (shadowVao_) glDeleteVertexArrays(1, &shadowVao_);
    if (shadowVbo_) glDeleteBuffers(1, &shadowVbo_);
    if (lineVao_) glDeleteVertexArrays(1, &lineVao_);
    if (lineVbo_) glDeleteBuffers(1, &lineVbo_);
}

// An estimate from the sizes asked for. A 1280x720 target with 4 samples counts 1280 * 720 * 4 * 8
// = 29,491,200 bytes with depth, and half of that once the depth is dropped.
size_t Renderer::targetBytes() const {
    size_t bytes = 0;
    // Colour, and depth while the view is drawn into it; four bytes a sample each.
    if (target_)
        bytes += static_cast<size_t>(target_->width) * target_->height * std::max(1, target_->samples) *
                 (target_->depth ? 8 : 4);
    // Four bytes of colour and four of depth for each pixel, without multisampling.
    for (const auto& [widget, t] : modelTargets_) bytes += static_cast<size_t>(t->width) * t->height * 8;
    return bytes;
}

Renderer::Part Renderer::makePart(const Geometry& g, Vec3 colour, float emissive, int pattern) {
    Part p;
    p.mesh = GpuMesh::faceted(g.positions, g.indices);
    p.colour = colour;
    p.emissive = emissive;
    p.pattern = pattern;
    return p;
}

// Uploads a mesh on first use and returns the kept copy afterwards. The key is the data's address,
// so the data must neither move nor change while its scene is shown; draw() empties the map when
// the scene changes.
const Renderer::SceneMesh& Renderer::meshFor(const MeshData& data) {
    auto it = meshes_.find(&data);
    if (it == meshes_.end()) {
        ChunkedIndices cut = splitIntoCells(data.vertices, data.indices, kMeshCell);
        // The highest point in the mesh's own coordinates, used for the drawing order. It starts
        // from the first vertex, not from 0, so a mesh wholly below its origin gets a negative
        // top. An empty mesh counts as 0.
        float top = data.vertices.empty() ? 0.0f : data.vertices.front().y;
        for (const Vec3& v : data.vertices) top = std::max(top, v.y);
        it = meshes_.emplace(&data, SceneMesh{GpuMesh::faceted(data.vertices, cut.indices), std::move(cut.chunks), top})
                 .first;
    }
    return it->second;
}

// Makes a shader variant current, compiling it on first use, and sets its uniforms, so that the
// caller only has to issue the draw. Light indices point into lights_, so they must have been
// chosen since that list was last filled or sorted.
Renderer::Surface& Renderer::useSurface(const Mat4& model, Vec3 colour, float emissive, int pattern,
                                        const ChosenLights& lights) {
    // A quality without ground detail draws the speckled ground flat.
    const int shown = std::clamp(pattern == kSpecklePattern && !detail_ ? 0 : pattern, 0, kPatterns - 1);
    // Gives each mix of light count, highlights and pattern its own slot. Two lights with
    // highlights and pattern 1 land in (2 * 2 + 1) * kPatterns + 1.
    const size_t variant =
        (static_cast<size_t>(lights.count) * 2 + (specular_ ? 1 : 0)) * kPatterns + static_cast<size_t>(shown);
    std::unique_ptr<Surface>& slot = surfaces_[variant];
    if (!slot) {
        // The choices become defines ahead of the shared body, so each variant is compiled for a
        // fixed light count and pattern.
        std::string fragment = "#define LIGHTS " + std::to_string(lights.count) + "\n";
        fragment += "#define PATTERN " + std::to_string(shown) + "\n";
        if (specular_) fragment += "#define SPECULAR\n";
        slot = std::make_unique<Surface>(fragment + shaders::kSurfaceFragmentBody);
        // The slot stays filled after a failure, so a broken variant is not compiled again at each
        // draw.
        if (!slot->program.error().empty()) error_ = slot->program.error();
    }
    Surface& s = *slot;
    // Saves a program change when neighbouring draws share a variant. It holds only if code that
    // binds another program sets current_ to null, as the shadow, line and sky drawing do.
    if (current_ != &s) {
        s.program.use();
        current_ = &s;
        ++stats_.programChanges;
    }
    const ViewUniforms& v = viewUniforms_;
    // The first use of this variant since setLighting() began the view. Later draws with it send
    // only what belongs to the draw.
    if (s.serial != v.serial) {
        glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, v.viewProj.data());
        glUniform3f(s.eye, v.eye.x, v.eye.y, v.eye.z);
        glUniform3f(s.sunDir, v.sunDir.x, v.sunDir.y, v.sunDir.z);
        glUniform3f(s.sunColour, v.sunColour.x, v.sunColour.y, v.sunColour.z);
        glUniform3f(s.ambient, v.ambient.x, v.ambient.y, v.ambient.z);
        glUniform3f(s.fogColour, v.fog.x, v.fog.y, v.fog.z);
        glUniform1f(s.fogScale, fogScale(v.fogEnd));
        // Opacity starts each view at 1; the check that follows corrects it at once if a ghost is
        // being drawn.
        glUniform1f(s.alpha, 1.0f);
        s.shownAlpha = 1.0f;
        glUniform3f(s.lightColour, kLightColour.x, kLightColour.y, kLightColour.z);
        s.serial = v.serial;
    }
    if (s.shownAlpha != alpha_) {
        glUniform1f(s.alpha, alpha_);
        s.shownAlpha = alpha_;
    }
    glUniformMatrix4fv(s.model, 1, GL_FALSE, model.data());
    glUniform3f(s.colour, colour.x, colour.y, colour.z);
    glUniform1f(s.emissive, emissive);
    if (lights.count > 0) {
        // Left unfilled beyond lights.count, which is also how many entries are uploaded.
        std::array<float, 4 * kMaxLightsPerDraw> packed;
        for (int i = 0; i < lights.count; ++i) {
            const PointLight& l = lights_[static_cast<size_t>(lights.index[static_cast<size_t>(i)])];
            const size_t o = static_cast<size_t>(i) * 4;
            // Four floats a light: its position, then one over its range, so the shader can
            // multiply instead of divide. A lamp's range of 20 goes in as 0.05, a headlight's 16
            // as 0.0625.
            packed[o] = l.position.x, packed[o + 1] = l.position.y, packed[o + 2] = l.position.z,
            packed[o + 3] = 1.0f / l.range;
        }
        glUniform4fv(s.lights, lights.count, packed.data());
    }
    return s;
}

void Renderer::drawPart(const Part& p, const Mat4& model, const ChosenLights& lights) {
    drawPart(p.mesh, model, p.colour, p.emissive, p.pattern, lights);
}

void Renderer::drawPart(const GpuMesh& mesh, const Mat4& model, Vec3 colour, float emissive, int pattern,
                        const ChosenLights& lights) {
    // Must come before the draw, which runs with whatever program and uniforms are set at that
    // time.
    useSurface(model, colour, emissive, pattern, lights);
    mesh.draw();
    ++stats_.drawCalls;
    stats_.triangles += mesh.triangles();
}

// Draws solid vehicles, ghosts and the widget's bike alike: opacity comes from alpha_, which the
// caller sets. One choice of lights serves the whole vehicle, wheels included.
void Renderer::drawVehicle(const VehicleView& v, const ChosenLights& lights) {
    drawPart(bikeBody_, v.model, v.body, 0, 0, lights);
    drawPart(bikeFrame_.mesh, v.model, v.seat, 0, 0, lights);
    drawPart(bikeLamp_, v.model, lights);
    if (v.hasRider) {
        drawPart(riderSuit_.mesh, v.model, v.rider, 0, 0, lights);
        // A lighter shade of the body colour: black becomes 0.2 grey, while white stays 1.0, so
        // the result cannot pass 1 for colours within 0..1.
        drawPart(helmet_, v.model, v.body * 0.8f + Vec3{0.2f, 0.2f, 0.2f}, 0, 0, lights);
    }
    // Each wheel has a full matrix of its own, not one relative to the bike, so it can spin, steer
    // and be scaled by itself.
    for (const Mat4& wheel : v.wheels) {
        drawPart(tyre_.mesh, wheel, v.tyre, 0, 0, lights);
        drawPart(rim_, wheel, lights);
    }
    if (v.nitro) drawPart(flame_, v.model, lights);
}

// A ghost over everything solid, blended with what is behind it; its own nearer parts still hide
// its farther ones.
void Renderer::drawSeeThroughVehicles(const FrameView& view) {
    // Blending is switched on at the first ghost found, so a frame without one makes no state
    // changes here.
    bool any = false;
    for (const VehicleView& v : view.vehicles) {
        if (v.opacity >= 1.0f) continue;
        if (!any) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            any = true;
        }
        alpha_ = std::clamp(v.opacity, 0.0f, 1.0f);
        drawVehicle(v, lightsFor(v.model.transformPoint(kBikeCentre), kBikeRadius));
    }
    // alpha_ outlives this call, and solid things drawn later would take over the last ghost's
    // opacity.
    alpha_ = 1.0f;
    if (any) glDisable(GL_BLEND);
}

// Lays one square patch under each racer and sends them all in a single draw.
void Renderer::drawShadows(const std::vector<Blob>& blobs) {
    if (blobs.empty()) return;
    shadowVerts_.clear();
    // The up direction is crossed with forward, or with right when up lies nearly along forward,
    // since parallel vectors give a zero cross product that has no direction. On level ground the
    // two axes come out along x and z.
    for (const Blob& b : blobs) {
        // Two axes across the ground under the racer.
        Vec3 side = cross(b.up, std::abs(b.up.z) < 0.9f ? kForward : kRight).normalized() * b.radius;
        Vec3 along = cross(side, b.up).normalized() * b.radius;
        Vec3 c = b.centre + b.up * kShadowLift;
        // Two triangles make the square. The pair serves twice: it places the corner and goes to
        // the shader as the position within the patch, with 0, 0 at the centre.
        const std::array<std::pair<float, float>, 6> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}};
        for (auto [u, w] : corners) {
            Vec3 p = c + side * u + along * w;
            shadowVerts_.insert(shadowVerts_.end(), {p.x, p.y, p.z, u, w});
        }
    }
    const ViewUniforms& v = viewUniforms_;
    shadow_.use();
    // The shadow program has replaced the surface one, so the next useSurface() must bind its own
    // again.
    current_ = nullptr;
    shadow_.set("uViewProj", v.viewProj.data());
    shadow_.set("uEye", v.eye);
    shadow_.set("uSunColour", v.sunColour);
    shadow_.set("uAmbient", v.ambient);
    shadow_.set("uSunUp", std::max(v.sunDir.y, 0.0f));
    shadow_.set("uFogScale", fogScale(v.fogEnd));
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowVerts_.size() * sizeof(float)), shadowVerts_.data(),
                 GL_STREAM_DRAW);
    // Multiplied into the ground; overlapping patches darken further, as two racers' shade would.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    glEnable(GL_BLEND);
    // The result is the patch's colour times what is already there: 1 leaves the ground as it was
    // and 0.5 halves it.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    // The patches are still depth-tested but write no depth, so overlapping ones do not cut into
    // each other.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadowVerts_.size() / 5));
    // The mask also governs glClear, so leaving it off would stop the next frame's depth from
    // being cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(blobs.size() * 2);
}

// Turns each segment into a flat strip 0.24 wide and draws all strips at once, lit by the sun and
// ambient light without any point lights.
void Renderer::drawSkids(const std::vector<SkidSegment>& skids) {
    if (skids.empty()) return;
    skidVerts_.clear();
    constexpr float kHalfWidth = 0.12f;
    for (const SkidSegment& s : skids) {
        Vec3 along = s.to - s.from;
        // At right angles to both the ground's normal and the direction of travel, so the strip
        // lies flat on a slope too.
        Vec3 side = cross(s.normal, along).normalized() * kHalfWidth;
        Vec3 a = s.from - side, b = s.from + side, c = s.to + side, d = s.to - side;
        const uint32_t n = packNormal(s.normal);
        // Two triangles, a-b-c and a-c-d, sharing the diagonal and one packed normal.
        skidVerts_.insert(skidVerts_.end(), {{a, n}, {b, n}, {c, n}, {a, n}, {c, n}, {d, n}});
    }
    Surface& surface = useSurface(Mat4{}, Vec3{0.05f, 0.05f, 0.05f}, 0, 0, ChosenLights{});
    glBindVertexArray(skidVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skidVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skidVerts_.size() * sizeof(SkidVertex)), skidVerts_.data(),
                 GL_STREAM_DRAW);
    // Marks sit a hair above the road; the offset keeps them from flickering into it. They are
    // see-through, so crossing marks darken the road more.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Set directly on the program that useSurface() has just made current, past alpha_ and
    // shownAlpha.
    glUniform1f(surface.alpha, kSkidOpacity);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(skidVerts_.size()));
    // Puts back the opacity that shownAlpha records. Otherwise the next solid draw with this
    // variant would skip its upload and come out at the skid marks' opacity.
    glUniform1f(surface.alpha, surface.shownAlpha);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(skidVerts_.size() / 3);
}

// Does nothing when the scene shows no lines. The depth test is still on, so nearer things hide
// them.
void Renderer::drawDebugLines(const Scene& scene, const Mat4& viewProj) {
    const DebugLines* d = DebugLines::shownIn(scene);
    if (!d || d->lines().empty()) return;
    lineVerts_.clear();
    // Four Vec3 a line, which is two vertices of position and colour; the vertex count below is
    // therefore half the size.
    for (const DebugLine& l : d->lines()) lineVerts_.insert(lineVerts_.end(), {l.from, l.colour, l.to, l.colour});
    lines_.use();
    current_ = nullptr;
    lines_.set("uViewProj", viewProj.data());
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVerts_.size() * sizeof(Vec3)), lineVerts_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVerts_.size() / 2));
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

// Fills the pixels left uncovered by solid things, and adds the stars at night. It relies on their
// depth being in the buffer already, and restores the depth settings at the end.
void Renderer::drawSky(const FrameView& view, float aspect) {
    const SkyMaterial* sky = view.sky;
    Lighting l = lightingFor(sky);
    // After everything opaque, on the far plane: only uncovered pixels run the sky's shading.
    glDepthFunc(GL_LEQUAL);
    // The less-or-equal test just set lets the sky pass against the cleared depth of 1, where
    // plain less-than would refuse it. Nothing drawn afterwards needs the sky's depth, so none is
    // written.
    glDepthMask(GL_FALSE);
    sky_.use();
    current_ = nullptr;
    const Quat& r = view.camera.rotation;
    // Half the vertical field of view as a tangent. At 60 degrees it is about 0.577, and a 16:9
    // picture reaches about 1.026 sideways.
    float tanY = std::tan(view.camera.fieldOfView * kDegToRad * 0.5f);
    sky_.set("uRight", r.rotate(kRight));
    sky_.set("uUp", r.rotate(kUp));
    sky_.set("uForward", r.rotate(kForward));
    glUniform2f(sky_.uniform("uTan"), tanY * aspect, tanY);
    sky_.set("uZenith", l.zenith);
    sky_.set("uHorizon", l.horizon);
    sky_.set("uSunDir", l.sunDir);
    sky_.set("uNight", l.night ? 1 : 0);
    glBindVertexArray(emptyVao_);
    // Three vertices without attributes, so the vertex shader has to place the corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    if (l.night && starCount_ > 0) {
        stars_.use();
        // The view here has no eye position, so stars turn with the camera but do not shift as it
        // moves. They are directions of length 1, which fits between the planes at 0.1 and 10.
        Mat4 viewRot = Mat4::perspective(view.camera.fieldOfView, aspect, 0.1f, 10.0f) * Mat4::view({}, r);
        stars_.set("uViewRot", viewRot.data());
        stars_.set("uTime", view.gameTime);
#ifdef GL_PROGRAM_POINT_SIZE  // always on in OpenGL ES
        // Desktop OpenGL ignores the point size written by a vertex shader unless this is on.
        glEnable(GL_PROGRAM_POINT_SIZE);
#endif
        starMesh_.draw(GL_POINTS);
        glBindVertexArray(0);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Starts a new view: stores camera and light for useSurface() and drops the last view's point
// lights. Parts drawn before this call would get the earlier view's values.
void Renderer::setLighting(const CameraPose& camera, const Lighting& l, const QualitySettings& q, float aspect) {
    ViewUniforms& v = viewUniforms_;
    // The far plane and the end of the fog are both the draw distance, so things are fully fogged
    // by the time they are cut off.
    v.viewProj = Mat4::perspective(camera.fieldOfView, aspect, kNearPlane, q.drawDistance) *
                 Mat4::view(camera.eye, camera.rotation);
    v.eye = camera.eye;
    v.sunDir = l.sunDir;
    v.sunColour = l.sunColour;
    v.ambient = l.ambient;
    v.fog = l.fog;
    v.fogEnd = q.drawDistance;
    // Makes every surface variant send its view uniforms again on its next use.
    ++v.serial;
    // These two pick shader variants in useSurface() and are not uniforms.
    specular_ = q.specular;
    detail_ = q.groundDetail;
    lights_.clear();
}

// Fills lights_ for one view from the nearest lamps and the headlights, then sorts it by distance
// from the camera. lightsFor() picks from this list, so it has to run first.
void Renderer::gatherLights(const FrameView& view, const Lighting& l) {
    lights_.clear();
    // The lamps nearest the camera light the road; the rest glow only.
    lampLights_.clear();
    for (const Mat4& m : view.lamps) lampLights_.push_back(m.transformPoint(props::kLampLight));
    auto nearer = [&](Vec3 a, Vec3 b) {
        // Squared lengths order the same way as lengths and save the square roots.
        return (a - view.camera.eye).lengthSquared() < (b - view.camera.eye).lengthSquared();
    };
    // Only this many need to be in order: with ten lamps the nearest four are sorted to the front
    // and the other six are left as they fall. With fewer than four, all are taken.
    const size_t lamps = std::min(lampLights_.size(), kMaxLampLights);
    std::partial_sort(lampLights_.begin(), lampLights_.begin() + static_cast<std::ptrdiff_t>(lamps), lampLights_.end(),
                      nearer);
    for (size_t i = 0; i < lamps; ++i) lights_.push_back({lampLights_[i], kLampRange});
    // Ghosts give no light, so a see-through rider does not brighten the road for the solid ones.
    if (l.headlights)
        for (const VehicleView& v : view.vehicles)
            if (v.opacity >= 1.0f) lights_.push_back({v.model.transformPoint(kHeadlightAt), kHeadlightRange});
    // The most important first: a draw touched by more lights than it takes keeps the nearest.
    std::sort(lights_.begin(), lights_.end(),
              [&](const PointLight& a, const PointLight& b) { return nearer(a.position, b.position); });
}

void Renderer::drawSceneMeshes(Scene& scene, const ViewVolume& volume, const QualitySettings& q) {
    // Highest first and the ground last: what lies on top of something (a kerb on the road, the
    // road on the ground, a wall before the houses behind it) then hides it before its costly
    // shading runs, instead of being shaded over it.
    meshOrder_.clear();
    for (DrawnMesh* m : scene.all<DrawnMesh>()) {
        // Coins are passed over here because drawScene() draws them from the frame view; they
        // would otherwise appear twice.
        if (!m->mesh || !m->isRunning() || drawnAsCoin(m->object())) continue;
        Vec3 pos;
        Quat rot;
        drawingPose(m->object(), pos, rot);
        // Height of the object plus the mesh's own top, leaving its rotation out. It decides only
        // the order: a poor guess costs extra shading, while the depth test still settles what is
        // seen.
        meshOrder_.push_back({pos.y + meshFor(*m->mesh).top, meshOrder_.size(), m});
    }
    // Ties keep the scene's order; a plain sort, since a stable one may take memory each frame.
    std::sort(meshOrder_.begin(), meshOrder_.end(), [](const OrderedMesh& a, const OrderedMesh& b) {
        return a.top != b.top ? a.top > b.top : a.order < b.order;
    });
    for (const OrderedMesh& o : meshOrder_) drawSceneMesh(*o.mesh, volume, q);
}

// Draws the cells of one mesh that are near enough and in view, joining neighbours into as few
// draws as their lights allow.
void Renderer::drawSceneMesh(const DrawnMesh& m, const ViewVolume& volume, const QualitySettings& q) {
    Vec3 pos;
    Quat rot;
    drawingPose(m.object(), pos, rot);
    const Mat4 model = Mat4::pose(pos, rot);
    const SceneMesh& sm = meshFor(*m.mesh);
    // Neighbouring cells in view with the same lights go out as one draw call.
    MeshChunk run;
    ChosenLights runLights;
    auto flush = [&] {
        // Nothing has been gathered yet, as at the first visible cell, or when every cell was
        // culled.
        if (run.count == 0) return;
        useSurface(model, m.mesh->colour, 0, 0, runLights);
        glBindVertexArray(sm.mesh.vertexArray());
        sm.mesh.drawRange(run.first, run.count);
        ++stats_.drawCalls;
        // Cell ranges count indices, three to a triangle.
        stats_.triangles += static_cast<int>(run.count / 3);
        run.count = 0;
    };
    for (const MeshChunk& c : sm.chunks) {
        const Vec3 centre = model.transformPoint(c.centre);
        // The cell's radius is added so that a cell stays until all of its sphere is out of range:
        // with a draw distance of 150 and a radius of 28 it is kept up to 178 from the eye.
        const float reach = q.drawDistance + c.radius;
        if ((centre - viewUniforms_.eye).lengthSquared() > reach * reach || !volume.touches(centre, c.radius)) continue;
        const ChosenLights lit = lightsFor(centre, c.radius);
        // Counts are compared first; the indices must then agree in the same order.
        const bool same = lit.count == runLights.count &&
                          std::equal(lit.index.begin(), lit.index.begin() + lit.count, runLights.index.begin());
        // The cells must also touch in the index buffer. Indices 0..299 and 300..599 join into one
        // run of 600, but if the second cell was culled, a third starting at 600 does not follow
        // on from 300 and begins a new run.
        if (run.count > 0 && same && run.first + run.count == c.first) {
            run.count += c.count;
            continue;
        }
        flush();
        run = c;
        runLights = lit;
    }
    // The last run has no following cell to send it off.
    flush();
}

// Paints one whole view into the framebuffer that is bound. The order matters: light and camera
// first, then solid things, the sky, and last the blended ones.
void Renderer::drawScene(Engine& engine, const FrameView& view, const QualitySettings& q, float aspect) {
    Lighting l = lightingFor(view.sky);
    setLighting(view.camera, l, q, aspect);
    gatherLights(view, l);
    // Built from the matrix that setLighting() has just stored, so culling and drawing use the
    // same camera.
    const ViewVolume volume(viewUniforms_.viewProj);

    // Near things first, the wide ground last: hidden surfaces then fail the depth test before
    // their (costly, on a software rasteriser) shading runs.
    for (const VehicleView& v : view.vehicles)
        if (v.opacity >= 1.0f) drawVehicle(v, lightsFor(v.model.transformPoint(kBikeCentre), kBikeRadius));
    if (Scene* scene = engine.scene()) drawSceneMeshes(*scene, volume, q);
    for (const Mat4& c : view.coins) drawPart(coin_, c, lightsFor(c.transformPoint({}), kCoinRadius));
    for (const Mat4& m : view.lamps) {
        const ChosenLights lit = lightsFor(m.transformPoint(kLampCentre), kLampRadius);
        drawPart(lampPost_, m, lit);
        drawPart(lampHead_, m, lit);
    }
    for (const Mat4& g : view.gantries) {
        const ChosenLights lit = lightsFor(g.transformPoint(kGantryCentre), kGantryRadius);
        drawPart(gantryPosts_, g, lit);
        drawPart(gantryBanner_, g, lit);
    }
    // Below any ground the scene brings, so the two never fight over the same depth.
    Vec3 eye = view.camera.eye;
    // The plane follows the eye sideways but keeps its height, so the camera cannot come near its
    // edge however far it travels.
    drawPart(ground_, Mat4::pose({eye.x, kGroundBelow, eye.z}, {}), lightsFor(eye, q.drawDistance));
    drawSky(view, aspect);
    // From here on things mix with what is already in the picture, so the ground and sky behind
    // them must be finished.
    drawShadows(view.blobs);
    drawSkids(view.skids);
    drawSeeThroughVehicles(view);
    glBindVertexArray(0);
    if (Scene* scene = engine.scene()) drawDebugLines(*scene, viewUniforms_.viewProj);
}

// Draws one frame to the window. A still view may be shown again from its kept picture; otherwise
// the scene is painted, directly or through the off-screen target.
void Renderer::draw(Engine& engine, int width, int height) {
    stats_ = {};
    // Other drawing may have bound its own program since the last frame, so the remembered one
    // cannot be relied on.
    current_ = nullptr;
    // The kept meshes and widget pictures are keyed by address, and a new scene may place
    // different objects at the same addresses, so they are dropped before any lookup.
    if (engine.sceneSerial() != meshesForScene_) {
        meshes_.clear();
        wheels_.clear();
        modelTargets_.clear();
        stillValid_ = false;
        meshesForScene_ = engine.sceneSerial();
    }
    if (!windowDrawable(width, height)) {
        // A window being set up has no area yet; one past the context's limit is a bad reading,
        // and a picture of that size would take gigabytes.
        const bool empty = width < 1 || height < 1;
        const std::string size = sizeText(static_cast<float>(width), static_cast<float>(height));
        noteSize(engine.log(), sizeNote_,
                 empty ? "The 3D view is not drawn: the window has " + size + " pixels"
                       : "The 3D view is not drawn: the window reports " + size + " pixels, more than the " +
                             std::to_string(largestSide_) + " a side this display can draw",
                 !empty);
        return;
    }
    // Forgets the last complaint, so that the same bad size is logged again if it returns after a
    // good one.
    sizeNote_.clear();
    const QualitySettings& q = qualitySettings(engine.qualityLevel());
    // The star mesh depends only on the count, so it is rebuilt when the quality changes that and
    // not on each frame.
    if (q.stars != starCount_) {
        std::vector<Vec3> dirs = starDirections(q.stars);
        std::vector<uint32_t> idx(dirs.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<uint32_t>(i);
        starMesh_ = GpuMesh(dirs, idx);
        starCount_ = q.stars;
    }
    buildFrameView(engine, q, wheels_, view_);
    const FrameView& view = view_;

    float scale = q.resolutionScale;
    // A positive pixel limit can lower the scale further. With 1,000,000 pixels for a 1920x1080
    // window it is the square root of 1,000,000 / 2,073,600, about 0.694, which gives 1333x750.
    // The product is taken in double so that large sizes cannot overflow an int.
    if (picturePixels_ > 0)
        scale = std::min(scale, static_cast<float>(std::sqrt(picturePixels_ / (static_cast<double>(width) * height))));
    // Rounding could give 0 for a very narrow window, and a buffer needs at least one pixel.
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // A still view (the menu's backdrop) is drawn once into the target and shown again from there
    // until its camera, sky, quality or size changes.
    const Quat& r = view.camera.rotation;
    // The sky goes into the key as a pointer, so it is the material object that is compared and
    // not its colours.
    const StillKey key{
        view.camera.eye, {r.w, r.x, r.y, r.z}, view.camera.fieldOfView, view.sky, engine.qualityLevel(), width, height};
    const bool reuse = view.still && stillValid_ && target_ && key == stillKey_;
    // A still view needs a buffer that survives the frame, a scaled one needs its own size, and
    // multisampling needs a buffer with samples. Without any of these the scene goes straight to
    // the window.
    bool offscreen = view.still || w != width || h != height || q.msaaSamples > 0;
    if (!reuse) {
        if (offscreen && (!target_ || target_->width != w || target_->height != h || target_->samples != q.msaaSamples))
            target_ = std::make_unique<Target>(w, h, q.msaaSamples);
        // A quality that draws straight to the window keeps no picture of its own.
        if (!offscreen) target_.reset();
        // A still picture gave up its depth after it was drawn, so it has to get one again before
        // a new painting.
        if (target_) target_->keepDepth(true);
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? target_->fbo : 0);
        glViewport(0, 0, w, h);
        // Other drawing on this context may have left these changed, so each painting sets what it
        // relies on. A scissor left on would also limit the clear that follows.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawScene(engine, view, q, static_cast<float>(w) / static_cast<float>(h));
        if (view.still) target_->keepDepth(false);
    }
    // After a moving view the target holds a picture that must not be taken for a still one, so
    // this turns false.
    stillValid_ = view.still;
    stillKey_ = key;
    stats_.reused = reuse;
    if (offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Copies the picture to the window and resolves its samples if it has several. Equal sizes
        // go pixel for pixel; a smaller, single-sampled picture is smoothed as it is stretched.
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          q.msaaSamples > 0 || (w == width && h == height) ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The painting may have used a smaller viewport; whatever is drawn over the 3D view needs the
    // whole window.
    glViewport(0, 0, width, height);
    stats_.width = w;
    stats_.height = h;
}

// Paints a riderless bike on its stand. The caller must have bound and cleared a target and set a
// w x h viewport. The highest quality is used whatever the game's own level is.
void Renderer::drawBikeModel(const BikeLook& bike, int w, int h, float seconds) {
    const QualitySettings& q = qualitySettings(4);
    CameraPose cam;
    cam.fieldOfView = 32;
    cam.eye = {0, 2.2f, 6.5f};
    Vec3 look = (Vec3{0, 0.55f, 0} - cam.eye).normalized();
    // Turns the viewing direction into angles in degrees. From this eye it points down and towards
    // -z, which gives a pitch of about 14.2 and a yaw of 180.
    cam.rotation = Quat::fromEuler(-std::asin(look.y) / kDegToRad, std::atan2(look.x, look.z) / kDegToRad, 0);
    Lighting l = lightingFor(nullptr);
    setLighting(cam, l, q, static_cast<float>(w) / static_cast<float>(h));
    // Has to be set before the first part is drawn, since useSurface() sends the view's values
    // once for each serial.
    viewUniforms_.fogEnd = 1000.0f;
    current_ = nullptr;
    // Starts at 30 degrees and makes a full turn in about 10.3 seconds. Stand and bike share it,
    // so they turn as one.
    Quat turn = Quat::angleAxis(seconds * kModelTurnDegreesPerSecond + 30.0f, kUp);
    drawPart(stand_, Mat4::pose({}, turn), ChosenLights{});
    VehicleView v;
    v.model = Mat4::pose({0, 0.02f, 0}, turn);
    v.body = bike.look.bodyColour;
    v.seat = bike.look.seatColour;
    v.tyre = bike.look.wheelColour;
    // Relative to the radius that the wheel model is built with; a radius of zero or less keeps
    // the model's own size.
    v.wheelScale = bike.wheelRadius > 0 ? bike.wheelRadius / kWheelRadius : 1.0f;
    v.rider = {0.15f, 0.15f, 0.2f};
    v.hasRider = false;
    // Wheels are scaled in y and z only: the axle lies along x, so a bigger wheel does not get
    // wider.
    for (size_t i = 0; i < 4; ++i)
        v.wheels[i] = v.model * Mat4::pose(props::kWheelCentres[i], {}, {1, v.wheelScale, v.wheelScale});
    drawVehicle(v, ChosenLights{});
    glBindVertexArray(0);
}

bool Renderer::windowDrawable(int width, int height) const {
    return width >= 1 && height >= 1 && width <= largestSide_ && height <= largestSide_;
}

// Logs a line only when it differs from the last one. The size checks run each frame and would
// otherwise fill the log with the same message.
void Renderer::noteSize(Log& log, std::string& last, const std::string& line, bool fault) {
    if (line == last) return;
    last = line;
    if (fault) log.error(line);
    else
        log.debug(line);
}

// Paints each bike widget of the frame into a texture of its own and returns the texture for each
// widget. Textures are set to 0 first, and entries still at 0 at the end are erased. modelTargets_
// owns the textures, so the names hold only until a target is resized or the scene changes.
const std::map<const Component*, unsigned>& Renderer::drawModelViews(const UiFrame& frame, float seconds, Log& log) {
    // Kept from frame to frame; widgets no longer shown are dropped below.
    for (auto& [widget, texture] : modelTextures_) texture = 0;
    // A widget's picture never needs more pixels than the window it is shown in; a window that
    // draw() refused shows none.
    const int maxW = static_cast<int>(std::clamp(frame.width, 0.0f, static_cast<float>(largestSide_ + 1)));
    // Clamping before the cast keeps the float within an int's range. One past the limit is let
    // through on purpose, so that windowDrawable() still refuses a window that is too large.
    const int maxH = static_cast<int>(std::clamp(frame.height, 0.0f, static_cast<float>(largestSide_ + 1)));
    std::string note;
    bool fault = false;
    for (const UiElement& e : frame.elements) {
        // A bike is the one model the renderer knows how to show in a widget.
        const auto* m = e.kind == UiKind::Model ? dynamic_cast<const BikeLook*>(e.widget) : nullptr;
        if (!m || !windowDrawable(maxW, maxH)) continue;
        const auto size = boundedPicture(e.rect.w, e.rect.h, maxW, maxH);
        if (!size) {
            // Only the first problem of a frame is noted, so several bad widgets do not push each
            // other's text in and out of the log.
            if (note.empty()) note = "A model view of " + sizeText(e.rect.w, e.rect.h) + " pixels is not drawn";
            continue;
        }
        // Compared with the whole part of the widget's size, so losing a fraction, such as 300.6
        // drawn at 300, is not reported.
        if (note.empty() && (static_cast<float>(size->width) < std::floor(e.rect.w) ||
                             static_cast<float>(size->height) < std::floor(e.rect.h))) {
            fault = true;
            note = "A model view of " + sizeText(e.rect.w, e.rect.h) + " pixels is larger than the window's " +
                   sizeText(static_cast<float>(maxW), static_cast<float>(maxH)) + "; it is drawn at " +
                   sizeText(static_cast<float>(size->width), static_cast<float>(size->height));
        }
        const int w = size->width, h = size->height;
        auto& t = modelTargets_[m];
        // The target is kept while the size stays the same, and made anew when the widget is
        // resized.
        if (!t || t->width != w || t->height != h) t = std::make_unique<ModelTarget>(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        glViewport(0, 0, w, h);
        glEnable(GL_DEPTH_TEST);
        // Cleared to fully transparent, so that what lies behind the widget can show around the
        // bike.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawBikeModel(*m, w, h, seconds);
        modelTextures_[m] = t->texture;
    }
    // A frame without a problem resets the note, so a later return of the same problem is logged
    // again.
    if (note.empty()) modelSizeNote_.clear();
    else
        noteSize(log, modelSizeNote_, note, fault);
    // These widgets were not drawn this time: they have gone, or were refused for their size.
    std::erase_if(modelTextures_, [](const auto& entry) { return entry.second == 0; });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Each widget set a viewport of its own size, so the window's is put back for whatever is
    // drawn next.
    glViewport(0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height));
    return modelTextures_;
}

}  // namespace qr
