#pragma once
// Column-major 4x4 matrices for the renderer, in the game's frame (x right, y up, z forward).
#include <array>
#include <cmath>

#include "platform/core/math.h"

namespace qr {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
    Vec3 transformPoint(Vec3 p) const {
        float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        return std::abs(w) > 1e-12f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
    }

    // Position, rotation and scale of an object, applied scale first.
    static Mat4 pose(Vec3 pos, Quat rot, Vec3 scale = {1, 1, 1}) {
        Mat4 r;
        Vec3 ax = rot.rotate(kRight) * scale.x, ay = rot.rotate(kUp) * scale.y, az = rot.rotate(kForward) * scale.z;
        r.at(0, 0) = ax.x, r.at(1, 0) = ax.y, r.at(2, 0) = ax.z;
        r.at(0, 1) = ay.x, r.at(1, 1) = ay.y, r.at(2, 1) = ay.z;
        r.at(0, 2) = az.x, r.at(1, 2) = az.y, r.at(2, 2) = az.z;
        r.at(0, 3) = pos.x, r.at(1, 3) = pos.y, r.at(2, 3) = pos.z;
        return r;
    }
    // The world seen from an eye with this rotation; the eye looks along its forward axis.
    // GL's eye space looks down -z, so forward maps to -z (this also flips handedness).
    static Mat4 view(Vec3 eye, Quat rot) {
        Vec3 r = rot.rotate(kRight), u = rot.rotate(kUp), f = rot.rotate(kForward);
        Mat4 v;
        v.at(0, 0) = r.x, v.at(0, 1) = r.y, v.at(0, 2) = r.z, v.at(0, 3) = -dot(r, eye);
        v.at(1, 0) = u.x, v.at(1, 1) = u.y, v.at(1, 2) = u.z, v.at(1, 3) = -dot(u, eye);
        v.at(2, 0) = -f.x, v.at(2, 1) = -f.y, v.at(2, 2) = -f.z, v.at(2, 3) = dot(f, eye);
        return v;
    }
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
        Mat4 p;
        float t = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
        p.m.fill(0);
        p.at(0, 0) = t / aspect;
        p.at(1, 1) = t;
        p.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
        p.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
        p.at(3, 2) = -1;
        return p;
    }
};

}  // namespace qr
