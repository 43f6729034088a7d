// Transform stack with the left-multiplying operations that nested objects rely on.
#include "base/matrix_stack.h"

#include <cassert>
#include <cmath>

#include "base/matrix_math.h"

MatrixStack::MatrixStack() {
  stack_.reserve(16);
  stack_.push_back(Mat4::Identity());
}

void MatrixStack::Push() { stack_.push_back(stack_.back()); }

bool MatrixStack::Pop() {
  assert(stack_.size() > 1 && "MatrixStack::Pop without a matching Push");
  if (stack_.size() <= 1) return false;
  stack_.pop_back();
  return true;
}

void MatrixStack::LoadIdentity() { stack_.back() = Mat4::Identity(); }

void MatrixStack::MultiplyLocal(const Mat4& m) { stack_.back() = Multiply(m, stack_.back()); }

// Translation(x, y, z) * T written out: only row 3 changes. Same values as the full product.
void MatrixStack::TranslateLocal(float x, float y, float z) {
  Mat4& t = stack_.back();
  for (int j = 0; j < 4; ++j) t.m[3][j] = x * t.m[0][j] + y * t.m[1][j] + z * t.m[2][j] + t.m[3][j];
}

void MatrixStack::RotateAxisLocal(const Vec3& axis, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  if (axis == Vec3{0.0f, 0.0f, 1.0f}) {
    // The game only ever turns about +z: keep that matrix exact, with no rounding on the z row.
    // Rotation(z, a) * T written out: rows 0 and 1 turn into each other.
    Mat4& t = stack_.back();
    for (int j = 0; j < 4; ++j) {
      const float row0 = t.m[0][j], row1 = t.m[1][j];
      t.m[0][j] = c * row0 + s * row1;
      t.m[1][j] = -s * row0 + c * row1;
    }
    return;
  }
  const float t = 1.0f - c;
  const float x = axis.x, y = axis.y, z = axis.z;
  Mat4 r = Mat4::Identity();
  r.m[0][0] = t * x * x + c;
  r.m[0][1] = t * x * y + s * z;
  r.m[0][2] = t * x * z - s * y;
  r.m[1][0] = t * x * y - s * z;
  r.m[1][1] = t * y * y + c;
  r.m[1][2] = t * y * z + s * x;
  r.m[2][0] = t * x * z + s * y;
  r.m[2][1] = t * y * z - s * x;
  r.m[2][2] = t * z * z + c;
  MultiplyLocal(r);
}

// Scaling(x, y, z) * T written out: rows 0 to 2 scale.
void MatrixStack::ScaleLocal(float x, float y, float z) {
  Mat4& t = stack_.back();
  const float factor[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) t.m[i][j] = factor[i] * t.m[i][j];
  }
}
