#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/debug_lines.h"
#include "platform/render/mesh.h"
#include "platform/render/props.h"
#include "platform/render/shaders.h"
#include "platform/render/sky_material.h"
#include "platform/vehicle/quad_bike.h"

namespace qr {

struct Lighting {
    Vec3 sunDir, sunColour, ambient, fog, zenith, horizon;
    bool night = false;
    bool headlights = false;
};

namespace {

Lighting lightingFor(const SkyMaterial* sky) {
    Lighting l;
    l.zenith = sky ? sky->zenith : Vec3{0.25f, 0.45f, 0.85f};
    l.horizon = sky ? sky->horizon : Vec3{0.7f, 0.82f, 0.95f};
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
        l.ambient = (l.zenith * 0.35f + l.horizon * 0.25f);
    }
    return l;
}

constexpr float kModelTurnDegreesPerSecond = 35.0f;
constexpr float kGroundBelow = -0.3f;
constexpr float kSkidOpacity = 0.55f;
constexpr float kNearPlane = 0.25f;

std::vector<Vec3> starDirections(int count) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<Vec3> out;
    while (static_cast<int>(out.size()) < count) {
        Vec3 d{u(rng), u(rng), u(rng)};
        float l = d.length();
        if (l < 0.05f || l > 1.0f) continue;
        d = d / l;
        if (d.y < 0.04f) d.y = -d.y + 0.04f;
        out.push_back(d.normalized());
    }
    return out;
}

}  // namespace

// The off-screen picture the 3D view goes into when it is scaled down or multisampled.
struct Renderer::Target {
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    Target(int w, int h, int s) : width(w), height(h), samples(s) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~Target() {
        glDeleteRenderbuffers(1, &depth);
        glDeleteRenderbuffers(1, &colour);
        glDeleteFramebuffers(1, &fbo);
    }
};

// A model widget's picture: a colour texture the widget painter can show, and depth.
struct Renderer::ModelTarget {
    GLuint fbo = 0, texture = 0, depth = 0;
    int width = 0, height = 0;
    ModelTarget(int w, int h) : width(w), height(h) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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

Renderer::Renderer()
    : surface_(shaders::kSurfaceVertex, shaders::kSurfaceFragment),
      sky_(shaders::kSkyVertex, shaders::kSkyFragment),
      stars_(shaders::kStarVertex, shaders::kStarFragment),
      lines_(shaders::kLineVertex, shaders::kLineFragment) {
    for (const GlProgram* p : {&surface_, &sky_, &stars_, &lines_})
        if (!p->error().empty()) error_ += p->error();
    glGenVertexArrays(1, &emptyVao_);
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
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    // Debug lines: position and colour interleaved.
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec3), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec3), reinterpret_cast<const void*>(sizeof(Vec3)));
    glBindVertexArray(0);
    bikeBody_ = GpuMesh(props::bikeBody().positions, props::bikeBody().indices);
    bikeFrame_ = makePart(props::bikeFrame(), dark);
    bikeLamp_ = makePart(props::bikeLamp(), {1.0f, 0.97f, 0.8f}, 1.0f);
    riderSuit_ = makePart(props::riderSuit(), {0.15f, 0.15f, 0.2f});
    Geometry helmet = props::riderHelmet();
    helmet_ = GpuMesh(helmet.positions, helmet.indices);
    tyre_ = makePart(props::wheelTyre(), {0.06f, 0.06f, 0.06f});
    rim_ = makePart(props::wheelRim(), {0.7f, 0.7f, 0.72f});
    flame_ = makePart(props::flame(), {0.3f, 0.6f, 1.0f}, 1.0f);
    coin_ = makePart(props::coin(), {1.0f, 0.78f, 0.15f}, 0.35f);
    gantryPosts_ = makePart(props::gantryPosts(), {0.85f, 0.85f, 0.88f});
    gantryBanner_ = makePart(props::gantryBanner(), {0.95f, 0.95f, 0.95f}, 0.2f, 2);
}

Renderer::~Renderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (skidVao_) glDeleteVertexArrays(1, &skidVao_);
    if (skidVbo_) glDeleteBuffers(1, &skidVbo_);
    if (lineVao_) glDeleteVertexArrays(1, &lineVao_);
    if (lineVbo_) glDeleteBuffers(1, &lineVbo_);
}

Renderer::Part Renderer::makePart(const Geometry& g, Vec3 colour, float emissive, int pattern) {
    Part p;
    p.mesh = GpuMesh(g.positions, g.indices);
    p.colour = colour;
    p.emissive = emissive;
    p.pattern = pattern;
    return p;
}

const GpuMesh& Renderer::meshFor(const MeshData& data) {
    auto it = meshes_.find(&data);
    if (it == meshes_.end()) it = meshes_.emplace(&data, GpuMesh(data.vertices, data.indices)).first;
    return it->second;
}

void Renderer::drawPart(const Part& p, const Mat4& model) { drawPart(p.mesh, model, p.colour, p.emissive, p.pattern); }

void Renderer::drawPart(const GpuMesh& mesh, const Mat4& model, Vec3 colour, float emissive, int pattern) {
    surface_.set("uModel", model.data());
    surface_.set("uColour", colour);
    surface_.set("uEmissive", emissive);
    surface_.set("uPattern", pattern);
    mesh.draw();
    ++stats_.drawCalls;
    stats_.triangles += mesh.triangles();
}

void Renderer::drawVehicle(const VehicleView& v) {
    drawPart(bikeBody_, v.model, v.body, 0, 0);
    drawPart(bikeFrame_.mesh, v.model, v.seat, 0, 0);
    drawPart(bikeLamp_, v.model);
    if (v.hasRider) {
        drawPart(riderSuit_.mesh, v.model, v.rider, 0, 0);
        drawPart(helmet_, v.model, v.body * 0.8f + Vec3{0.2f, 0.2f, 0.2f}, 0, 0);
    }
    for (const Mat4& wheel : v.wheels) {
        drawPart(tyre_.mesh, wheel, v.tyre, 0, 0);
        drawPart(rim_, wheel);
    }
    if (v.nitro) drawPart(flame_, v.model);
}

void Renderer::drawSkids(const std::vector<SkidSegment>& skids) {
    if (skids.empty()) return;
    std::vector<Vec3> verts;
    verts.reserve(skids.size() * 6);
    constexpr float kHalfWidth = 0.12f;
    for (const SkidSegment& s : skids) {
        Vec3 along = s.to - s.from;
        Vec3 side = cross(s.normal, along).normalized() * kHalfWidth;
        Vec3 a = s.from - side, b = s.from + side, c = s.to + side, d = s.to - side;
        verts.insert(verts.end(), {a, b, c, a, c, d});
    }
    glBindVertexArray(skidVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skidVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vec3)), verts.data(), GL_STREAM_DRAW);
    surface_.set("uModel", Mat4{}.data());
    surface_.set("uColour", Vec3{0.05f, 0.05f, 0.05f});
    surface_.set("uEmissive", 0.0f);
    surface_.set("uPattern", 0);
    // Marks sit a hair above the road; the offset keeps them from flickering into it. They are
    // see-through, so crossing marks darken the road more.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    surface_.set("uAlpha", kSkidOpacity);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    surface_.set("uAlpha", 1.0f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(verts.size() / 3);
}

void Renderer::drawDebugLines(const Scene& scene, const Mat4& viewProj) {
    const DebugLines* d = DebugLines::shownIn(scene);
    if (!d || d->lines().empty()) return;
    std::vector<Vec3> verts;
    verts.reserve(d->lines().size() * 4);
    for (const DebugLine& l : d->lines()) verts.insert(verts.end(), {l.from, l.colour, l.to, l.colour});
    lines_.use();
    lines_.set("uViewProj", viewProj.data());
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vec3)), verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(verts.size() / 2));
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

void Renderer::drawSky(const FrameView& view, float aspect) {
    const SkyMaterial* sky = view.sky;
    Lighting l = lightingFor(sky);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    sky_.use();
    const Quat& r = view.camera.rotation;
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
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    if (l.night && starCount_ > 0) {
        stars_.use();
        Mat4 viewRot = Mat4::perspective(view.camera.fieldOfView, aspect, 0.1f, 10.0f) * Mat4::view({}, r);
        stars_.set("uViewRot", viewRot.data());
        stars_.set("uTime", view.gameTime);
#ifdef GL_PROGRAM_POINT_SIZE  // always on in OpenGL ES
        glEnable(GL_PROGRAM_POINT_SIZE);
#endif
        starMesh_.draw(GL_POINTS);
        glBindVertexArray(0);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::setLighting(const CameraPose& camera, const Lighting& l, const QualitySettings& q, float aspect) {
    Mat4 viewProj = Mat4::perspective(camera.fieldOfView, aspect, kNearPlane, q.drawDistance) *
                    Mat4::view(camera.eye, camera.rotation);
    surface_.use();
    surface_.set("uViewProj", viewProj.data());
    surface_.set("uEye", camera.eye);
    surface_.set("uSunDir", l.sunDir);
    surface_.set("uSunColour", l.sunColour);
    surface_.set("uAmbient", l.ambient);
    surface_.set("uFogColour", l.fog);
    surface_.set("uFogEnd", q.drawDistance);
    surface_.set("uSpecular", q.specular ? 1 : 0);
    surface_.set("uDetail", q.groundDetail ? 1 : 0);
    surface_.set("uBlobCount", 0);
    surface_.set("uLightCount", 0);
    surface_.set("uAlpha", 1.0f);
}

void Renderer::drawScene(Engine& engine, const FrameView& view, const QualitySettings& q, float aspect) {
    Lighting l = lightingFor(view.sky);
    setLighting(view.camera, l, q, aspect);

    constexpr size_t kMaxBlobs = 16;
    std::vector<float> blobs;
    for (size_t i = 0; i < view.blobs.size() && i < kMaxBlobs; ++i) {
        const Blob& b = view.blobs[i];
        blobs.insert(blobs.end(), {b.centre.x, b.centre.y, b.centre.z, b.radius});
    }
    surface_.set("uBlobCount", static_cast<int>(blobs.size() / 4));
    if (!blobs.empty()) glUniform4fv(surface_.uniform("uBlobs"), static_cast<GLsizei>(blobs.size() / 4), blobs.data());

    constexpr size_t kMaxLights = 8, kMaxLampLights = 4;
    std::vector<float> lights;
    // The lamps nearest the camera light the road; the rest glow only.
    std::vector<Vec3> lampLights;
    for (const Mat4& m : view.lamps) lampLights.push_back(m.transformPoint(props::kLampLight));
    std::sort(lampLights.begin(), lampLights.end(), [&](Vec3 a, Vec3 b) {
        return (a - view.camera.eye).lengthSquared() < (b - view.camera.eye).lengthSquared();
    });
    for (size_t i = 0; i < lampLights.size() && i < kMaxLampLights; ++i)
        lights.insert(lights.end(), {lampLights[i].x, lampLights[i].y, lampLights[i].z, 20.0f});
    if (l.headlights)
        for (const VehicleView& v : view.vehicles) {
            if (lights.size() / 4 >= kMaxLights) break;
            Vec3 p = v.model.transformPoint({0, 1.2f, 4.5f});
            lights.insert(lights.end(), {p.x, p.y, p.z, 16.0f});
        }
    surface_.set("uLightCount", static_cast<int>(lights.size() / 4));
    surface_.set("uLightColour", Vec3{1.0f, 0.9f, 0.7f});
    if (!lights.empty()) glUniform4fv(surface_.uniform("uLights"), static_cast<GLsizei>(lights.size() / 4), lights.data());

    // Near things first, the wide ground last: hidden surfaces then fail the depth test before
    // their (costly, on a software rasteriser) shading runs.
    for (const VehicleView& v : view.vehicles) drawVehicle(v);
    if (Scene* scene = engine.scene())
        for (DrawnMesh* m : scene->all<DrawnMesh>()) {
            // Coins are drawn turning, by the props below.
            if (!m->mesh || !m->isRunning() || m->object().tag() == "coin") continue;
            Vec3 pos;
            Quat rot;
            drawingPose(m->object(), pos, rot);
            drawPart(meshFor(*m->mesh), Mat4::pose(pos, rot), m->mesh->colour, 0, 0);
        }
    drawSkids(view.skids);
    for (const Mat4& c : view.coins) drawPart(coin_, c);
    for (const Mat4& m : view.lamps) {
        drawPart(lampPost_, m);
        drawPart(lampHead_, m);
    }
    for (const Mat4& g : view.gantries) {
        drawPart(gantryPosts_, g);
        drawPart(gantryBanner_, g);
    }
    // Below any ground the scene brings, so the two never fight over the same depth.
    Vec3 eye = view.camera.eye;
    drawPart(ground_, Mat4::pose({eye.x, kGroundBelow, eye.z}, {}));
    glBindVertexArray(0);
    if (Scene* scene = engine.scene())
        drawDebugLines(*scene, Mat4::perspective(view.camera.fieldOfView, aspect, kNearPlane, q.drawDistance) *
                                   Mat4::view(view.camera.eye, view.camera.rotation));
}

void Renderer::draw(Engine& engine, int width, int height) {
    stats_ = {};
    if (engine.sceneLoads() != meshesForSceneLoad_) {
        meshes_.clear();
        wheels_.clear();
        modelTargets_.clear();
        meshesForSceneLoad_ = engine.sceneLoads();
    }
    const QualitySettings& q = qualitySettings(engine.qualityLevel());
    if (q.stars != starCount_) {
        std::vector<Vec3> dirs = starDirections(q.stars);
        std::vector<uint32_t> idx(dirs.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<uint32_t>(i);
        starMesh_ = GpuMesh(dirs, idx);
        starCount_ = q.stars;
    }
    FrameView view = buildFrameView(engine, q, wheels_);

    int w = std::max(1, static_cast<int>(std::lround(width * q.resolutionScale)));
    int h = std::max(1, static_cast<int>(std::lround(height * q.resolutionScale)));
    bool offscreen = w != width || h != height || q.msaaSamples > 0;
    if (offscreen && (!target_ || target_->width != w || target_->height != h || target_->samples != q.msaaSamples))
        target_ = std::make_unique<Target>(w, h, q.msaaSamples);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? target_->fbo : 0);
    glViewport(0, 0, w, h);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    drawSky(view, aspect);
    drawScene(engine, view, q, aspect);
    if (offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          q.msaaSamples > 0 ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    stats_.width = w;
    stats_.height = h;
}

void Renderer::drawBikeModel(const BikeLook& bike, int w, int h, float seconds) {
    const QualitySettings& q = qualitySettings(4);
    CameraPose cam;
    cam.fieldOfView = 32;
    cam.eye = {0, 2.2f, 6.5f};
    Vec3 look = (Vec3{0, 0.55f, 0} - cam.eye).normalized();
    cam.rotation = Quat::fromEuler(-std::asin(look.y) / kDegToRad, std::atan2(look.x, look.z) / kDegToRad, 0);
    Lighting l = lightingFor(nullptr);
    setLighting(cam, l, q, static_cast<float>(w) / static_cast<float>(h));
    surface_.set("uFogEnd", 1000.0f);
    Quat turn = Quat::angleAxis(seconds * kModelTurnDegreesPerSecond + 30.0f, kUp);
    drawPart(stand_, Mat4::pose({}, turn));
    VehicleView v;
    v.model = Mat4::pose({0, 0.02f, 0}, turn);
    v.body = bike.look.bodyColour;
    v.seat = bike.look.seatColour;
    v.tyre = bike.look.wheelColour;
    v.wheelScale = bike.wheelRadius > 0 ? bike.wheelRadius / kWheelRadius : 1.0f;
    v.rider = {0.15f, 0.15f, 0.2f};
    v.hasRider = false;
    for (size_t i = 0; i < 4; ++i)
        v.wheels[i] = v.model * Mat4::pose(props::kWheelCentres[i], {}, {1, v.wheelScale, v.wheelScale});
    drawVehicle(v);
    glBindVertexArray(0);
}

const std::map<const Component*, unsigned>& Renderer::drawModelViews(const UiFrame& frame, float seconds) {
    modelTextures_.clear();
    for (const UiElement& e : frame.elements) {
        if (e.kind != UiKind::Model) continue;
        const auto* m = static_cast<const BikeLook*>(e.widget);
        int w = std::max(1, static_cast<int>(e.rect.w)), h = std::max(1, static_cast<int>(e.rect.h));
        auto& t = modelTargets_[m];
        if (!t || t->width != w || t->height != h) t = std::make_unique<ModelTarget>(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        glViewport(0, 0, w, h);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawBikeModel(*m, w, h, seconds);
        modelTextures_[m] = t->texture;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height));
    return modelTextures_;
}

}  // namespace qr
