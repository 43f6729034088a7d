// A transform stack, one per owner (a view, a robot's outline); "Local" operations multiply on the left.
#pragma once

#include <vector>

#include "base/mat4.h"
#include "base/vec3.h"

class MatrixStack {
 public:
  MatrixStack();

  void Push();
  // Popping the last entry is refused: the stack always keeps a top.
  bool Pop();
  void LoadIdentity();
  void TranslateLocal(float x, float y, float z);
  void RotateAxisLocal(const Vec3& axis, float angle);
  void ScaleLocal(float x, float y, float z);
  const Mat4& Top() const { return stack_.back(); }
  std::size_t Depth() const { return stack_.size(); }

 private:
  void MultiplyLocal(const Mat4& m);
  std::vector<Mat4> stack_;
};
