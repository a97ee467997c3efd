// Lights chosen for each draw on the CPU, the view volume's culling, and large meshes cut into
// cells for both.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/light_choice.h"
#include "platform/render/mesh_chunks.h"

namespace qr {
namespace {

TEST(LightChoice, TakesOnlyLightsThatReachTheSphereMostImportantFirst) {
    const std::vector<PointLight> lights{{{0, 0, 0}, 10}, {{30, 0, 0}, 10}, {{0, 0, 14}, 10}, {{5, 0, 0}, 1}};
    struct Case {
        Vec3 centre;
        float radius;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{0, 0, 5}, 1, {0, 2}},                              // the first and the third reach it
        {{30, 0, 3}, 1, {1}},         {{100, 0, 0}, 5, {}},  // nothing reaches
        {{15, 0, 0}, 6, {0, 1}},                             // a sphere that only reaches the edge of two lights' reach
        {{5, 0, 0.5f}, 0.2f, {0, 3}},
    };
    for (const Case& c : cases) {
        ChosenLights got = chooseLights(lights, c.centre, c.radius);
        std::vector<int> indices(got.index.begin(), got.index.begin() + got.count);
        EXPECT_EQ(indices, c.expected) << c.centre.x << "," << c.centre.z;
    }
}

TEST(LightChoice, AThingInReachOfManyLightsTakesTheFirstFour) {
    std::vector<PointLight> lights;
    for (int i = 0; i < 9; ++i) lights.push_back({{static_cast<float>(i), 0, 0}, 20});
    ChosenLights got = chooseLights(lights, {4, 0, 0}, 1);
    ASSERT_EQ(got.count, kMaxLightsPerDraw);
    for (int i = 0; i < got.count; ++i) EXPECT_EQ(got.index[static_cast<size_t>(i)], i);
}

TEST(ViewVolume, KeepsSpheresInFrontOfTheEyeAndDropsThoseBehindOrBeyond) {
    // The eye at the origin looks along +z.
    const Mat4 viewProj = Mat4::perspective(60, 16.0f / 9.0f, 0.25f, 100) * Mat4::view({}, Quat{});
    const ViewVolume v(viewProj);
    EXPECT_TRUE(v.touches({0, 0, 20}, 1));
    EXPECT_FALSE(v.touches({0, 0, -20}, 1));    // behind
    EXPECT_FALSE(v.touches({0, 0, 130}, 5));    // past the far plane
    EXPECT_TRUE(v.touches({0, 0, -3}, 4));      // straddles the eye
    EXPECT_FALSE(v.touches({200, 0, 20}, 10));  // far to the side
    EXPECT_TRUE(v.touches({20, 0, 20}, 10));    // at the edge, reaching in
}

TEST(MeshCells, ALongMeshIsCutIntoCellsThatKeepEveryTriangleOnce) {
    // A strip of quads 200 m long.
    std::vector<Vec3> verts;
    std::vector<uint32_t> idx;
    for (int i = 0; i <= 100; ++i) {
        verts.push_back({static_cast<float>(i * 2), 0, 0});
        verts.push_back({static_cast<float>(i * 2), 0, 4});
    }
    for (uint32_t i = 0; i < 100; ++i)
        idx.insert(idx.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 3, 2 * i + 2});
    ChunkedIndices cut = splitIntoCells(verts, idx, 40);
    EXPECT_EQ(cut.chunks.size(), 5u);
    ASSERT_EQ(cut.indices.size(), idx.size());
    std::multiset<std::array<uint32_t, 3>> before, after;
    for (size_t t = 0; t < idx.size(); t += 3) before.insert({idx[t], idx[t + 1], idx[t + 2]});
    for (size_t t = 0; t < idx.size(); t += 3) after.insert({cut.indices[t], cut.indices[t + 1], cut.indices[t + 2]});
    EXPECT_EQ(before, after);
    uint32_t next = 0;
    for (const MeshChunk& c : cut.chunks) {
        EXPECT_EQ(c.first, next);  // runs follow each other
        next += c.count;
        // Every vertex of the cell's triangles lies inside its sphere.
        for (uint32_t i = c.first; i < c.first + c.count; ++i)
            EXPECT_LE((verts[cut.indices[i]] - c.centre).length(), c.radius + 1e-3f);
    }
    EXPECT_EQ(next, idx.size());
}

TEST(MeshCells, AMeshSmallerThanACellStaysWhole) {
    std::vector<Vec3> verts{{0, 0, 0}, {1, 0, 0}, {0, 3, 1}};
    std::vector<uint32_t> idx{0, 1, 2};
    ChunkedIndices cut = splitIntoCells(verts, idx, 40);
    ASSERT_EQ(cut.chunks.size(), 1u);
    EXPECT_EQ(cut.indices, idx);
    EXPECT_TRUE(splitIntoCells(verts, {}, 40).chunks.empty());
}

}  // namespace
}  // namespace qr
