#pragma once
// Small vector and rotation types for the object tree. Y is up, Z is forward, X is right;
// positive angles about the up axis turn toward the right.
#include <algorithm>
#include <cmath>

namespace qr {

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    // clang-format off
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // clang-format on
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float lengthSquared() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-12f ? *this / l : Vec3{};
    }
};

inline constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline constexpr float lerp(float a, float b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static Quat identity() { return {}; }
    // Rotation by `degrees` about `axis`; with this frame's handedness a positive angle about
    // the up axis turns forward toward the right.
    static Quat angleAxis(float degrees, Vec3 axis) {
        Vec3 n = axis.normalized();
        float h = degrees * kDegToRad * 0.5f;
        float s = std::sin(h);
        return {std::cos(h), n.x * s, n.y * s, n.z * s};
    }
    // Yaw about up, then pitch about right, then roll about forward (all in degrees).
    static Quat fromEuler(float pitchDeg, float yawDeg, float rollDeg) {
        return angleAxis(yawDeg, kUp) * angleAxis(pitchDeg, kRight) * angleAxis(rollDeg, kForward);
    }

    Quat operator*(const Quat& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    Quat conjugate() const { return {w, -x, -y, -z}; }
    Quat normalized() const {
        float l = std::sqrt(w * w + x * x + y * y + z * z);
        return l > 1e-12f ? Quat{w / l, x / l, y / l, z / l} : Quat{};
    }
    // With x right, y up and z forward, a positive angle about up turns forward toward right.
    // (a * b).rotate(v) applies b first, then a.
    Vec3 rotate(Vec3 v) const {
        Quat p{0, v.x, v.y, v.z};
        Quat r = (*this) * p * conjugate();
        return {r.x, r.y, r.z};
    }
    // Yaw angle in degrees of the forward direction, measured from +Z toward +X.
    float yawDegrees() const {
        Vec3 f = rotate(kForward);
        return std::atan2(f.x, f.z) / kDegToRad;
    }
};

// Rotates direction `v` about `axis` by `degrees` (positive toward the right about up).
inline Vec3 rotateAbout(Vec3 v, Vec3 axis, float degrees) { return Quat::angleAxis(degrees, axis).rotate(v); }

}  // namespace qr
