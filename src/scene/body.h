// Placement of an object in its parent's frame: position, scale, angle about +z and pivot.
#pragma once

#include "base/vec3.h"

class MatrixStack;

class Body {
 public:
  Vec3& GetPosition() { return position; }
  const Vec3& GetPosition() const { return position; }
  float GetX() const { return position.x; }
  float GetY() const { return position.y; }
  float GetScaleX() const { return scale.x; }
  float GetScaleY() const { return scale.y; }
  float GetAngle() const { return angle; }
  Vec3& GetPivot() { return pivot; }
  const Vec3& GetPivot() const { return pivot; }

  void SetPivot(const Vec3& v) { pivot = v; }
  void SetPosition(float x, float y, float z) { position = Vec3{x, y, z}; }
  void SetX(float x) { position.x = x; }
  void SetY(float y) { position.y = y; }
  void Translate(const Vec3& v);
  void TranslateY(float dy) { position.y += dy; }
  void SetScale(float x, float y, float z) { scale = Vec3{x, y, z}; }
  void SetAngle(float radians);
  void SetAngleDegrees(float degrees);
  void RotateDegrees(float degrees);

  // Multiplies this body's transform onto the stack top; the caller brackets it with Push/Pop.
  void ApplyTransform(MatrixStack& stack) const;

  Vec3 position{0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f, 1.0f, 1.0f};
  float angle = 0.0f;
  Vec3 pivot{0.0f, 0.0f, 0.0f};

 private:
  void WrapAngle();
};

static_assert(sizeof(Body) == 10 * sizeof(float), "a Body is ten packed floats");
