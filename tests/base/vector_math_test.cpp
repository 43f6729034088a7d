// Vector and matrix functions, the transform stack and the clamped linear map.
#include <gtest/gtest.h>

#include <cmath>

#include "base/linear_map.h"
#include "base/matrix_math.h"
#include "base/matrix_stack.h"

namespace {

// Pins down the conventions the math code relies on, with small numbers that can be worked by
// hand. Points act as row vectors: translation sits in the matrix's fourth row, and in a product
// the left factor acts first. The stack's local operations multiply on the left, so the latest one
// reaches a point before the earlier ones. Exact comparison is used where the values are exact in
// float, a tolerance elsewhere.
TEST(VectorMath, NormaliseGivesUnitLengthAndZeroForTinyVectors) {
  Vec3 out;
  Vec3 v{3.0f, 0.0f, 4.0f};
  out = Normalized(v);
  EXPECT_FLOAT_EQ(out.x, 0.6f);
  EXPECT_FLOAT_EQ(out.z, 0.8f);

  // Squared length below the smallest normal float: the zero vector, never a NaN.
  for (Vec3 tiny : {Vec3{0, 0, 0}, Vec3{1e-20f, 0, 0}, Vec3{0, -1e-19f, 0}}) {
    // 1e-20 squared is 1e-40 and 1e-19 squared is 1e-38, both under the smallest normal float of
    // about 1.18e-38.
    out = Normalized(tiny);
    EXPECT_EQ(out, (Vec3{0, 0, 0}));
  }
}

TEST(VectorMath, TransformCoordAppliesTranslationAndDividesByW) {
  Mat4 t = TranslationMatrix(5.0f, -2.0f, 1.0f);
  Vec3 p{1.0f, 2.0f, 3.0f};
  p = TransformPoint(p, t);  // in place
  EXPECT_EQ(p, (Vec3{6.0f, 0.0f, 4.0f}));

  Mat4 w = Mat4::Identity();
  // For a point this makes w = 2, so all three coordinates come out halved.
  w.m[3][3] = 2.0f;
  Vec3 q{4.0f, 6.0f, 8.0f};
  q = TransformPoint(q, w);
  EXPECT_EQ(q, (Vec3{2.0f, 3.0f, 4.0f}));
}

TEST(VectorMath, MultiplyAppliesLeftFactorFirst) {
  const Mat4 s = ScalingMatrix(2.0f, 3.0f, 1.0f);
  const Mat4 t = TranslationMatrix(10.0f, 0.0f, 0.0f);
  const Mat4 st = Multiply(s, t);
  const Vec3 p{1.0f, 1.0f, 0.0f};
  const Vec3 a = TransformPoint(p, st);
  // Moving first gives x = 11, which scaling doubles to 22; the other order gives 2 + 10 = 12.
  const Vec3 b = TransformPoint(p, Multiply(t, s));
  EXPECT_EQ(a, (Vec3{12.0f, 3.0f, 0.0f}));  // scaled, then moved
  EXPECT_EQ(b, (Vec3{22.0f, 3.0f, 0.0f}));  // moved, then scaled

  // Aliasing the output with an input gives the same product.
  Mat4 alias = s;
  alias = Multiply(alias, t);
  EXPECT_EQ(alias, st);
}

TEST(VectorMath, TransformationIsScaleThenTranslate) {
  Vec3 scale{2.0f, 3.0f, 4.0f}, move{7.0f, 8.0f, 9.0f};
  Mat4 m = ScaleThenTranslate(scale, move);
  Mat4 expected = ScalingMatrix(2.0f, 3.0f, 4.0f);
  // The move goes in unscaled, because it acts after the scale.
  expected.m[3][0] = 7.0f;
  expected.m[3][1] = 8.0f;
  expected.m[3][2] = 9.0f;
  EXPECT_EQ(m, expected);
}

TEST(MatrixStackTest, LocalOperationsMultiplyOnTheLeft) {
  MatrixStack stack;
  EXPECT_EQ(stack.Top(), Mat4::Identity());
  stack.TranslateLocal(10.0f, 0.0f, 0.0f);
  stack.Push();
  // The quarter turn takes (1, 0, 0) to (0, 1, 0), then the earlier translation carries it to (10,
  // 1, 0).
  stack.RotateAxisLocal(Vec3{0, 0, 1}, 1.5707964f);  // acts first on a point
  Vec3 p{1.0f, 0.0f, 0.0f};
  p = TransformPoint(p, stack.Top());
  EXPECT_NEAR(p.x, 10.0f, 1e-6f);
  EXPECT_NEAR(p.y, 1.0f, 1e-6f);

  const Mat4 rotation = stack.Top();
  EXPECT_FLOAT_EQ(rotation.m[2][2], 1.0f);
  EXPECT_TRUE(stack.Pop());
  Mat4 translation = TranslationMatrix(10.0f, 0.0f, 0.0f);
  EXPECT_EQ(stack.Top(), translation);

  stack.ScaleLocal(2.0f, 2.0f, 1.0f);
  Vec3 q{1.0f, 1.0f, 0.0f};
  q = TransformPoint(q, stack.Top());
  EXPECT_EQ(q, (Vec3{12.0f, 2.0f, 0.0f}));

  stack.LoadIdentity();
  EXPECT_EQ(stack.Top(), Mat4::Identity());
}

TEST(LinearMapTest, ClampsAtBothEnds) {
  LinearMap map;
  EXPECT_EQ(map.Map(5.0f), 0.0f);  // plain construction: all zero
  // The output falls as the input rises: 180 is halfway from 100 to 260, so 1.8 - 0.5 * 1.6 = 1.0.
  map.Set(100.0f, 260.0f, 1.8f, 0.2f);
  struct Case { float in, out; } cases[] = {{50, 1.8f}, {100, 1.8f}, {180, 1.0f}, {260, 0.2f}, {400, 0.2f}};
  for (const Case& c : cases) EXPECT_NEAR(map.Map(c.in), c.out, 1e-6f) << c.in;
}

}  // namespace
