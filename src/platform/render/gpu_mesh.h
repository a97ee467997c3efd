#pragma once
// Triangle geometry uploaded to the GPU: positions and indices only (surfaces are shaded flat).
#include "platform/render/gl_api.h"

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace qr {

class GpuMesh {
public:
    GpuMesh() = default;
    GpuMesh(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices);
    ~GpuMesh();
    GpuMesh(GpuMesh&& o) noexcept;
    GpuMesh& operator=(GpuMesh&& o) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw(GLenum mode = GL_TRIANGLES) const;
    // A run of `count` indices from `first`, with the mesh's vertex array already bound.
    void drawRange(uint32_t first, uint32_t count) const {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    }
    GLuint vertexArray() const { return vao_; }
    int triangles() const { return count_ / 3; }

private:
    void release();
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace qr
