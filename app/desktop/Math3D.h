#pragma once
// Column-major 4 x 4 and 3 x 3 matrices for the GL side. The engine is left-handed (z forward);
// GL's clip space expects a right-handed view looking down -z, so the view matrix flips z once.
#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace desktop {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }
    lb::Vector3 TransformPoint(lb::Vector3 p) const {
        float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        return {x, y, z};
    }
    // x, y, z, w of the product with (p, 1).
    std::array<float, 4> Project(lb::Vector3 p) const {
        std::array<float, 4> out{};
        for (int r = 0; r < 4; ++r) out[static_cast<size_t>(r)] = at(r, 0) * p.x + at(r, 1) * p.y + at(r, 2) * p.z + at(r, 3);
        return out;
    }

    // Translation x rotation x scale, the way a transform places its object.
    static Mat4 TRS(lb::Vector3 t, lb::Quaternion q, lb::Vector3 s) {
        Mat4 r;
        const float x = q.x, y = q.y, z = q.z, w = q.w;
        const float r00 = 1 - 2 * (y * y + z * z), r01 = 2 * (x * y - z * w), r02 = 2 * (x * z + y * w);
        const float r10 = 2 * (x * y + z * w), r11 = 1 - 2 * (x * x + z * z), r12 = 2 * (y * z - x * w);
        const float r20 = 2 * (x * z - y * w), r21 = 2 * (y * z + x * w), r22 = 1 - 2 * (x * x + y * y);
        r.at(0, 0) = r00 * s.x; r.at(0, 1) = r01 * s.y; r.at(0, 2) = r02 * s.z; r.at(0, 3) = t.x;
        r.at(1, 0) = r10 * s.x; r.at(1, 1) = r11 * s.y; r.at(1, 2) = r12 * s.z; r.at(1, 3) = t.y;
        r.at(2, 0) = r20 * s.x; r.at(2, 1) = r21 * s.y; r.at(2, 2) = r22 * s.z; r.at(2, 3) = t.z;
        return r;
    }

    // World to GL eye space for a camera at `position` turned by `rotation`.
    static Mat4 View(lb::Vector3 position, lb::Quaternion rotation) {
        lb::Quaternion inv = rotation.Inverse();
        lb::Vector3 t = inv * (position * -1.0f);
        Mat4 v = TRS(t, inv, {1, 1, 1});
        for (int c = 0; c < 4; ++c) v.at(2, c) = -v.at(2, c);
        return v;
    }

    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
        Mat4 p;
        const float f = 1.0f / std::tan(fovYDegrees * lb::kDeg2Rad * 0.5f);
        p.m.fill(0);
        p.at(0, 0) = f / aspect;
        p.at(1, 1) = f;
        p.at(2, 2) = (zFar + zNear) / (zNear - zFar);
        p.at(2, 3) = 2 * zFar * zNear / (zNear - zFar);
        p.at(3, 2) = -1;
        return p;
    }

    // Pixels with the origin at the bottom-left.
    static Mat4 Ortho(float width, float height) {
        Mat4 o;
        o.at(0, 0) = 2.0f / width;
        o.at(1, 1) = 2.0f / height;
        o.at(2, 2) = -1;
        o.at(0, 3) = -1;
        o.at(1, 3) = -1;
        return o;
    }
};

struct Mat3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    float& at(int row, int col) { return m[static_cast<size_t>(col * 3 + row)]; }
    const float* data() const { return m.data(); }

    // Turns object-space normals into world space: rotation times inverse scale (the inverse
    // transpose of rotation x scale), so that squashed boxes keep their faces lit correctly.
    static Mat3 NormalMatrix(lb::Quaternion q, lb::Vector3 s) {
        Mat4 r = Mat4::TRS({}, q, {1, 1, 1});
        auto inv = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / v : 0.0f; };
        const float is[3] = {inv(s.x), inv(s.y), inv(s.z)};
        Mat3 n;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) n.at(row, col) = r.at(row, col) * is[col];
        return n;
    }
};

}  // namespace desktop
