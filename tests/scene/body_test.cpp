// Body placement: the one-step angle wrap and the pivot-scale-rotate transform.
#include <gtest/gtest.h>

#include "scene/body.h"
#include "base/matrix_math.h"
#include "base/matrix_stack.h"

namespace {

// Checks a Body's angle and the matrix it puts on a MatrixStack by moving one point through it.
// SetAngle takes off or adds 2 pi at most once, and RotateDegrees builds on the angle already
// held. ApplyTransform works on the top matrix, so calls made one after another nest, with the
// parent first.
TEST(BodyTest, SetAngleWrapsOnceOnly) {
  struct Case { float in, out; } cases[] = {
      {7.0f, 7.0f - 6.2831855f},
      {13.0f, 13.0f - 6.2831855f},  // still above 2 pi: one correction only
      {6.2831855f, 6.2831855f},      // exactly 2 pi stays
      {-6.2831855f, -6.2831855f},
      {-7.0f, -7.0f + 6.2831855f},
  };
  for (const Case& c : cases) {
    Body body;
    body.SetAngle(c.in);
    EXPECT_FLOAT_EQ(body.GetAngle(), c.out) << c.in;
  }
}

TEST(BodyTest, RotateDegreesAccumulatesAndWrapsPastTwoPi) {
  Body body;
  // Four quarter turns come to about 2 pi, which is not yet past the limit and stays. The fifth
  // makes about 7.854, and taking off 6.283 leaves 1.571.
  for (int i = 0; i < 4; ++i) body.RotateDegrees(90.0f);
  EXPECT_NEAR(body.GetAngle(), 6.2831855f, 1e-5f);
  EXPECT_GT(body.GetAngle(), 6.28f);
  body.RotateDegrees(90.0f);
  EXPECT_NEAR(body.GetAngle(), 1.5707964f, 1e-5f);

  body.SetAngleDegrees(180.0f);
  EXPECT_FLOAT_EQ(body.GetAngle(), 180.0f * 0.017453292f);
}

TEST(BodyTest, TransformSubtractsPivotScalesRotatesAndPlaces) {
  Body body;
  body.SetPosition(10.0f, 0.0f, 5.0f);  // z plays no part
  body.SetPivot(Vec3{1.0f, 0.0f, 0.0f});
  body.SetAngle(1.5707964f);
  body.SetScale(2.0f, 2.0f, 1.0f);
  MatrixStack stack;
  stack.Push();
  body.ApplyTransform(stack);
  // Less the pivot this is (1, 0), scaled (2, 0), turned (0, 2); adding the pivot back and then
  // the position gives (11, 2).
  Vec3 p{2.0f, 0.0f, 0.0f};
  p = TransformPoint(p, stack.Top());
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-6f);
  stack.Pop();
  EXPECT_EQ(stack.Top(), Mat4::Identity());
}

TEST(BodyTest, TransformComposesWithTheParentOnTheStack) {
  Body parent;
  parent.SetPosition(0.0f, 5.0f, 0.0f);
  parent.SetAngle(3.1415927f);
  Body child;
  child.SetPosition(1.0f, 0.0f, 0.0f);
  MatrixStack stack;
  // The order matters: with the child applied first, the point would end at x = 0 instead of -2.
  parent.ApplyTransform(stack);
  child.ApplyTransform(stack);
  Vec3 p{1.0f, 0.0f, 0.0f};
  p = TransformPoint(p, stack.Top());
  // Child offset first (x = 2), then the parent's half turn, then its position.
  EXPECT_NEAR(p.x, -2.0f, 1e-5f);
  EXPECT_NEAR(p.y, 5.0f, 1e-5f);
}

}  // namespace
