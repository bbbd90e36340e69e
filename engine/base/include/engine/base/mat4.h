// 4x4 float matrix for cameras and model transforms, column-major as GL expects. Owns only the
// arithmetic; knows nothing of windows, meshes or scenes. Right-handed, y up; the camera looks
// down its local -z in view space, and projection maps depth to GL's -1..1 clip range.
#pragma once

#include <array>

#include "engine/base/math.h"

namespace engine {

struct Mat4 {
    // m[column * 4 + row]
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(Quat q);
    // Translation * rotation * scale: scale first, then rotate, then move.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    // Vertical field of view in degrees; aspect is width / height.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);
    // View matrix of an eye at `eye` looking at `target`.
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());

    // View matrix of a camera placed by a scene transform: it looks along rotation * forward
    // (+z) with rotation * up as its up.
    static Mat4 cameraView(Vec3 position, Quat rotation);

    // General inverse (for unprojecting mouse rays); a singular matrix gives identity and
    // sets `invertible` false when it is passed.
    Mat4 inverse(bool* invertible = nullptr) const;

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    const float* data() const { return m.data(); }

    Vec3 transformPoint(Vec3 p) const;      // w = 1, divides by the resulting w
    Vec3 transformDirection(Vec3 d) const;  // w = 0

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace engine
