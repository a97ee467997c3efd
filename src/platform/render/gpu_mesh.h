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
    int triangles() const { return count_ / 3; }

private:
    void release();
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace qr
