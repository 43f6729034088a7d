// Transform stack with the left-multiplying operations that nested objects rely on.
#include "scene/matrix_stack.h"

#include <cassert>
#include <cmath>

#include "scene/matrix_math.h"

// Keeps a stack of matrices whose top is the transform in force. Push duplicates the top, the
// local operations change only that copy, and Pop uncovers the matrix below. The identity put in
// here is never popped, so a top exists at all times.
MatrixStack::MatrixStack() {
  stack_.reserve(16);
  stack_.push_back(Mat4::Identity());
}

void MatrixStack::Push() { stack_.push_back(stack_.back()); }

bool MatrixStack::Pop() {
  assert(stack_.size() > 1 && "MatrixStack::Pop without a matching Push");
  // With asserts compiled out, an unmatched Pop still leaves the base matrix in place.
  if (stack_.size() <= 1) return false;
  stack_.pop_back();
  return true;
}

void MatrixStack::LoadIdentity() { stack_.back() = Mat4::Identity(); }

// The left factor acts first on a row vector: after translating x by 5, scaling by 2 sends 1 to 7,
// not 12.
void MatrixStack::MultiplyLocal(const Mat4& m) { MatrixMultiply(&stack_.back(), &m, &stack_.back()); }

void MatrixStack::TranslateLocal(float x, float y, float z) {
  Mat4 t;
  MatrixTranslation(&t, x, y, z);
  MultiplyLocal(t);
}

void MatrixStack::RotateAxisLocal(const Vec3& axis, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  if (axis == Vec3{0.0f, 0.0f, 1.0f}) {
    // The game only ever turns about +z: keep that matrix exact, with no rounding on the z row.
    Mat4 r = Mat4::Identity();
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    MultiplyLocal(r);
    return;
  }
  // The general form needs an axis of unit length.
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

void MatrixStack::ScaleLocal(float x, float y, float z) {
  Mat4 s;
  MatrixScaling(&s, x, y, z);
  MultiplyLocal(s);
}
