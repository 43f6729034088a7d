// Vector and matrix functions, single precision, as the device expects them.
#include "base/matrix_math.h"

#include <cmath>

namespace {
// Builds and applies transforms for row vectors, with the translation in row 3. The functions keep
// no state and return new values, so a result may overwrite its own argument.
constexpr float kSmallestNormal = 1.1754944e-38f;
}

float Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vec3 Normalized(const Vec3& v) {
  const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
  // A vector of length 1e-20 squares to 1e-40, below the limit, and gives zero. The negated test
  // also catches NaN, which fails every comparison.
  if (!(squared >= kSmallestNormal)) return Vec3{};
  const float length = std::sqrt(squared);
  return Vec3{v.x / length, v.y / length, v.z / length};
}

Vec3 TransformPoint(const Vec3& v, const Mat4& m) {
  if (m.m[0][3] == 0.0f && m.m[1][3] == 0.0f && m.m[2][3] == 0.0f && m.m[3][3] == 1.0f) {
    // Affine, as every body transform is: w is exactly 1, so the division changes nothing.
    const float x = v.x, y = v.y, z = v.z;
    return Vec3{x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0],
                x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1],
                x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2]};
  }
  const float in[4] = {v.x, v.y, v.z, 1.0f};
  float r[4];
  for (int j = 0; j < 4; ++j) {
    r[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
  }
  // The caller must keep w away from zero here.
  return Vec3{r[0] / r[3], r[1] / r[3], r[2] / r[3]};
}

// Order matters: scaling by 2, then moving by 3, takes x = 1 to 5; the reverse gives 8.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    }
  }
  return r;
}

Mat4 ScalingMatrix(float sx, float sy, float sz) {
  Mat4 out{};
  out.m[0][0] = sx;
  out.m[1][1] = sy;
  out.m[2][2] = sz;
  // Keeps w at 1, so TransformPoint takes its affine path.
  out.m[3][3] = 1.0f;
  return out;
}

Mat4 TranslationMatrix(float x, float y, float z) {
  Mat4 out = Mat4::Identity();
  out.m[3][0] = x;
  out.m[3][1] = y;
  out.m[3][2] = z;
  return out;
}

Mat4 ScaleThenTranslate(const Vec3& scaling, const Vec3& translation) {
  Mat4 out = ScalingMatrix(scaling.x, scaling.y, scaling.z);
  // Equals Multiply(scaling, translation) without the product, as the translation itself is not
  // scaled.
  out.m[3][0] = translation.x;
  out.m[3][1] = translation.y;
  out.m[3][2] = translation.z;
  return out;
}
