/*
 * Uploads geometry into buffers recorded by a vertex array, and owns those GL names until
 * release() or a move. The plain constructor keeps the indices in an element buffer, while
 * faceted() expands them into separate vertices and leaves ebo_ at 0. Both draw calls look at ebo_
 * to choose between indexed and plain drawing, so callers need not know which kind they hold.
 */
#include "platform/render/gpu_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace qr {

namespace {

struct FacetVertex {
    Vec3 position;
    uint32_t normal;
};

// Leaves the buffer bound on purpose: the glVertexAttribPointer calls that follow record whichever
// array buffer is bound at that moment.
GLuint uploadArray(const void* data, size_t bytes) {
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    return vbo;
}

}  // namespace

uint32_t packNormal(Vec3 n) {
    auto component = [](float v) {
        // Rounds to -511..511 and keeps the low ten bits in two's complement: 1 becomes 511, -1
        // becomes 0x201. The top two bits of the packed word stay 0.
        const auto i = static_cast<int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
        return static_cast<uint32_t>(i) & 0x3ffu;
    };
    return component(n.x) | component(n.y) << 10 | component(n.z) << 20;
}

GpuMesh::GpuMesh(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices)
    : count_(static_cast<GLsizei>(indices.size())) {
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    vbo_ = uploadArray(positions.data(), positions.size() * sizeof(Vec3));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glGenBuffers(1, &ebo_);
    // The element buffer binding belongs to the vertex array, so it is made while vao_ is bound
    // and left in place until vao_ is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Indices must lie within positions. A box of 8 positions and 36 indices becomes 36 vertices; one
// or two indices left over at the end are dropped.
GpuMesh GpuMesh::faceted(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices) {
    std::vector<FacetVertex> vertices;
    vertices.reserve(indices.size() - indices.size() % 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        const Vec3 n = cross(b - a, c - a);
        // A triangle of no area faces up rather than nowhere.
        const uint32_t packed = packNormal(n.lengthSquared() > 0 ? n.normalized() : kUp);
        vertices.insert(vertices.end(), {{a, packed}, {b, packed}, {c, packed}});
    }
    GpuMesh m;
    m.count_ = static_cast<GLsizei>(vertices.size());
    glGenVertexArrays(1, &m.vao_);
    glBindVertexArray(m.vao_);
    m.vbo_ = uploadArray(vertices.data(), vertices.size() * sizeof(FacetVertex));
    constexpr auto stride = static_cast<GLsizei>(sizeof(FacetVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(FacetVertex, normal)));
    glBindVertexArray(0);
    return m;
}

GpuMesh::~GpuMesh() { release(); }

void GpuMesh::release() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = ebo_ = 0;
}

// Zeroing the source's names keeps its destructor from deleting the buffers now held here, and its
// zero count makes draw() do nothing.
GpuMesh::GpuMesh(GpuMesh&& o) noexcept
    : vao_(std::exchange(o.vao_, 0)),
      vbo_(std::exchange(o.vbo_, 0)),
      ebo_(std::exchange(o.ebo_, 0)),
      count_(std::exchange(o.count_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
    if (this != &o) {
        release();
        vao_ = std::exchange(o.vao_, 0);
        vbo_ = std::exchange(o.vbo_, 0);
        ebo_ = std::exchange(o.ebo_, 0);
        count_ = std::exchange(o.count_, 0);
    }
    return *this;
}

void GpuMesh::draw(GLenum mode) const {
    if (!count_) return;
    glBindVertexArray(vao_);
    if (ebo_) glDrawElements(mode, count_, GL_UNSIGNED_INT, nullptr);
    else
        glDrawArrays(mode, 0, count_);
}

// The indexed call takes a byte offset, so first = 30 becomes 120; the plain call takes the vertex
// number itself.
void GpuMesh::drawRange(uint32_t first, uint32_t count) const {
    if (ebo_)
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    else
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

}  // namespace qr
