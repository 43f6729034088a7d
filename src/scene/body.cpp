// Body placement and its 2-D transform.
#include "scene/body.h"

#include "base/angles.h"
#include "base/matrix_stack.h"

void Body::Translate(const Vec3& v) {
  position.x += v.x;
  position.y += v.y;
  position.z += v.z;
}

// One correction step only: a single turn never exceeds 2 pi, and the game relies on exact
// values such as 2 pi staying unwrapped.
void Body::WrapAngle() {
  if (angle > kTwoPi) {
    angle -= kTwoPi;
  } else if (angle < -kTwoPi) {
    angle += kTwoPi;
  }
}

void Body::SetAngle(float radians) {
  angle = radians;
  WrapAngle();
}

void Body::SetAngleDegrees(float degrees) {
  angle = degrees * kDegreesToRadians;
  WrapAngle();
}

void Body::RotateDegrees(float degrees) {
  angle = degrees * kDegreesToRadians + angle;
  WrapAngle();
}

void Body::ApplyTransform(MatrixStack& stack) const {
  stack.TranslateLocal(position.x, position.y, 0.0f);
  stack.TranslateLocal(pivot.x, pivot.y, 0.0f);
  stack.RotateAxisLocal(Vec3{0.0f, 0.0f, 1.0f}, angle);
  stack.ScaleLocal(scale.x, scale.y, 1.0f);
  stack.TranslateLocal(-pivot.x, -pivot.y, 0.0f);
}
