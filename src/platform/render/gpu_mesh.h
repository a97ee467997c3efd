#pragma once
// Triangle geometry uploaded to the GPU. Surfaces are shaded flat: a faceted mesh gives each
// triangle its own three vertices with the triangle's normal, so lighting that is the same over a
// face is worked out once a vertex instead of once a pixel.
#include "platform/render/gl_api.h"

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace qr {

class GpuMesh {
public:
    GpuMesh() = default;
    // Positions and indices as given (points, lines), without normals.
    GpuMesh(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices);
    // Triangles, each with its face normal; the vertices follow the indices' order, so a run of
    // indices is the same run of vertices.
    static GpuMesh faceted(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices);
    ~GpuMesh();
    GpuMesh(GpuMesh&& o) noexcept;
    GpuMesh& operator=(GpuMesh&& o) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw(GLenum mode = GL_TRIANGLES) const;
    // A run of `count` indices from `first`, with the mesh's vertex array already bound.
    void drawRange(uint32_t first, uint32_t count) const;
    GLuint vertexArray() const { return vao_; }
    int triangles() const { return count_ / 3; }

private:
    void release();
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;  // no index buffer for a faceted mesh
    GLsizei count_ = 0;
};

// A face normal packed as the faceted meshes' vertex attribute 1 holds it (10 bits a component).
uint32_t packNormal(Vec3 n);

}  // namespace qr
