/*
 * Turns the sampled path and the plan into triangle meshes of one colour each. Road and kerbs are
 * flat ribbons that follow the path's samples, while barriers and scenery repeat the plan's boxes,
 * so they stand where the plan put them. Most meshes share the track's frame; the finish stripe
 * and banner are built around their own origin, to be posed by the object that draws them.
 */
#include "scenes/tracks/track_meshes.h"

namespace qr {

namespace {

// A strip between two lateral offsets from the centre line, closed around the lap.
void addStrip(MeshData& m, const TrackPath& path, float from, float to, float height) {
    // Indices start after the vertices already present, which lets both kerbs share one mesh.
    auto base = static_cast<uint32_t>(m.vertices.size());
    const auto& pts = path.points();
    for (const PathPoint& p : pts) {
        m.vertices.push_back(p.position + p.right * from + kUp * height);
        m.vertices.push_back(p.position + p.right * to + kUp * height);
    }
    const auto n = static_cast<uint32_t>(pts.size());
    for (uint32_t i = 0; i < n; ++i) {
        // The modulo joins the last pair of vertices to the first. The triangles face up as long
        // as `from` is less than `to`.
        uint32_t a = base + 2 * i, b = base + 2 * ((i + 1) % n);
        m.addTriangle(a, b, a + 1);
        m.addTriangle(a + 1, b, b + 1);
    }
}

std::shared_ptr<MeshData> coloured(Vec3 colour) {
    auto m = std::make_shared<MeshData>();
    m->colour = colour;
    return m;
}

}  // namespace

// Lies at height 0, without the small lift the drawn road gets.
MeshData roadSurface(const TrackLayout& layout, const TrackPath& path) {
    MeshData m;
    float half = layout.roadWidth * 0.5f;
    addStrip(m, path, -half, half, 0);
    return m;
}

TrackMeshes buildTrackMeshes(const TrackLayout& layout, const TrackPath& path, const TrackPlan& plan) {
    const TrackStyle& st = trackStyle(layout.family);
    const float half = layout.roadWidth * 0.5f;
    TrackMeshes t;

    t.ground = coloured(st.groundColour);
    Vec3 c = plan.groundCentre, h = plan.groundHalfExtents;
    t.ground->vertices = {
        {c.x - h.x, 0, c.z - h.z}, {c.x + h.x, 0, c.z - h.z}, {c.x + h.x, 0, c.z + h.z}, {c.x - h.x, 0, c.z + h.z}};
    t.ground->indices = {0, 2, 1, 0, 3, 2};

    t.road = coloured(st.roadColour);
    // Road and kerbs are raised 2 and 3 cm so that they do not flicker against the ground at
    // height 0.
    addStrip(*t.road, path, -half, half, 0.02f);
    t.kerbs = coloured(st.kerbColour);
    addStrip(*t.kerbs, path, -half - st.kerbWidth, -half, 0.03f);
    addStrip(*t.kerbs, path, half, half + st.kerbWidth, 0.03f);

    t.barriers = coloured(st.barrierColour);
    for (const BarrierBox& b : plan.barriers) t.barriers->addBox(b.centre, b.halfExtents, b.yaw);

    t.props = coloured(st.propColour);
    t.propTops = coloured(st.propTopColour);
    for (const BarrierBox& p : plan.props) {
        t.props->addBox(p.centre, p.halfExtents, p.yaw);
        // A roof slab's centre is 0.4 above the building's top and its half height is 0.4, so it
        // rests exactly on it.
        if (layout.family == TrackFamily::Modern)
            t.propTops->addBox(p.centre + kUp * (p.halfExtents.y + 0.4f),
                               {p.halfExtents.x * 0.9f, 0.4f, p.halfExtents.z * 0.9f}, p.yaw);
        else
            t.propTops->addPyramid(p.centre + kUp * (p.halfExtents.y * 0.6f), 2.2f, 5.5f);
    }

    // Finish stripe and checkpoint banners are drawn in their own objects' frames.
    float across = plan.finishHalfWidth;
    t.finish = coloured({0.95f, 0.95f, 0.95f});
    t.finish->addBox({0, 0.03f, 0}, {across, 0.02f, 1.0f}, 0);
    t.banner = coloured(layout.family == TrackFamily::Modern ? Vec3{0.1f, 0.5f, 0.9f} : Vec3{0.9f, 0.6f, 0.1f});
    // The bar spans heights 5.4 to 6.6 m, on posts that reach from the ground to its middle.
    t.banner->addBox({0, 6.0f, 0}, {across, 0.6f, 0.2f}, 0);
    t.banner->addBox({-across, 3.0f, 0}, {0.3f, 3.0f, 0.3f}, 0);
    t.banner->addBox({across, 3.0f, 0}, {0.3f, 3.0f, 0.3f}, 0);
    return t;
}

}  // namespace qr
