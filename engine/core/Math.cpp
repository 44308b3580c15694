// Matrix helpers that are too long to sit in the header.
#include "engine/core/Math.h"

namespace engine {

Mat4 Mat4::RotateEuler(Vec3 deg) {
    auto axis = [](int a, float d) {
        Mat4 r;
        float c = std::cos(d * kDegToRad), s = std::sin(d * kDegToRad);
        int i = (a + 1) % 3, j = (a + 2) % 3;
        r.at(i, i) = c;
        r.at(i, j) = -s;
        r.at(j, i) = s;
        r.at(j, j) = c;
        return r;
    };
    return axis(1, deg.y) * axis(0, deg.x) * axis(2, deg.z);
}

Mat4 Mat4::InverseAffine() const {
    // Invert the 3x3 part by cofactors (co_a, co_b, co_c: the first column's), then the translation.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float co_a = e * i - f * h, co_b = -(d * i - f * g), co_c = d * h - e * g;
    float det = a * co_a + b * co_b + c * co_c;
    Mat4 r;
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.f / det;
    r.at(0, 0) = co_a * inv;
    r.at(0, 1) = -(b * i - c * h) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = co_b * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = co_c * inv;
    r.at(2, 1) = -(a * h - b * g) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
    Vec3 nt = r.TransformVector(t);
    r.at(0, 3) = -nt.x;
    r.at(1, 3) = -nt.y;
    r.at(2, 3) = -nt.z;
    return r;
}

}  // namespace engine
