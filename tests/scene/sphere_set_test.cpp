// Sphere contacts: strictness, the sentinel, tie order and transforms.
#include <gtest/gtest.h>

#include "scene/body.h"
#include "scene/matrix_stack.h"
#include "scene/sphere_set.h"

namespace {

SphereSet SetOf(std::initializer_list<Sphere> spheres) {
  SphereSet set;
  for (const Sphere& s : spheres) set.Add(s);
  return set;
}

TEST(SphereTest, ConstructorPutsCentreOnThePlane) {
  Sphere s(Vec3{1.0f, 2.0f, 3.0f}, 4.0f);
  EXPECT_EQ(s.centre, (Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(s.radius, 4.0f);
}

TEST(SphereTest, IntersectsOnlyWhenStrictlyCloserThanTheRadii) {
  struct Case { float gap; bool touching; } cases[] = {{2.0f, false}, {1.999f, true}, {0.0f, true}, {3.0f, false}};
  for (const Case& c : cases) {
    Sphere a(Vec3{0, 0, 0}, 1.0f), b(Vec3{c.gap, 0, 0}, 1.0f);
    Vec3 delta{9, 9, 9};
    float distance = -1.0f;
    EXPECT_EQ(a.Intersects(b, delta, distance), c.touching) << c.gap;
    EXPECT_EQ(delta, (Vec3{c.gap, 0, 0}));  // written in every case
    EXPECT_FLOAT_EQ(distance, c.gap);
  }
}

TEST(SphereSetTest, EmptySetsFindNothingAndLeaveDeltaAlone) {
  const SphereSet empty;
  const SphereSet one = SetOf({Sphere(Vec3{0, 0, 0}, 1.0f)});
  for (auto [self, other] : {std::pair{&empty, &one}, std::pair{&one, &empty}, std::pair{&empty, &empty}}) {
    Vec3 delta{7, 8, 9};
    float distance = 0.0f;
    EXPECT_FALSE(self->FindContact(*other, delta, distance));
    EXPECT_EQ(delta, (Vec3{7, 8, 9}));
    EXPECT_EQ(distance, SphereSet::kNoContact);
  }
  Vec3 delta{7, 8, 9};
  float distance = 0.0f;
  EXPECT_FALSE(empty.FindContact(Sphere(Vec3{0, 0, 0}, 1.0f), delta, distance));
  EXPECT_EQ(distance, 1.0e9f);
}

TEST(SphereSetTest, ConcentricSpheresTouchWithZeroDelta) {
  const SphereSet a = SetOf({Sphere(Vec3{2, 2, 0}, 1.0f)});
  const SphereSet b = SetOf({Sphere(Vec3{2, 2, 0}, 0.5f)});
  Vec3 delta{1, 1, 1};
  float distance = 1.0f;
  ASSERT_TRUE(a.FindContact(b, delta, distance));
  EXPECT_EQ(delta, (Vec3{0, 0, 0}));
  EXPECT_EQ(distance, 0.0f);
}

TEST(SphereSetTest, ReportsTheClosestPairPointingFromThisSetToTheOther) {
  const SphereSet mine = SetOf({Sphere(Vec3{0, 0, 0}, 1.0f), Sphere(Vec3{10, 0, 0}, 1.0f)});
  const SphereSet theirs = SetOf({Sphere(Vec3{1.5f, 0, 0}, 1.0f), Sphere(Vec3{10, 1.0f, 0}, 1.0f)});
  Vec3 delta;
  float distance;
  ASSERT_TRUE(mine.FindContact(theirs, delta, distance));
  EXPECT_EQ(delta, (Vec3{0, 1.0f, 0}));
  EXPECT_FLOAT_EQ(distance, 1.0f);
}

TEST(SphereSetTest, TiesGoToTheEarlierSphereOfOtherThenOfThisSet) {
  // Every pair below is exactly 1 apart.
  const SphereSet mine = SetOf({Sphere(Vec3{0, 0, 0}, 1.0f), Sphere(Vec3{2, 0, 0}, 1.0f)});
  const SphereSet theirs = SetOf({Sphere(Vec3{1, 0, 0}, 1.0f), Sphere(Vec3{0, 1, 0}, 1.0f)});
  Vec3 delta;
  float distance;
  ASSERT_TRUE(mine.FindContact(theirs, delta, distance));
  // theirs[0] comes first; of mine, sphere 0 (delta +x) beats sphere 1 (delta -x).
  EXPECT_EQ(delta, (Vec3{1, 0, 0}));

  ASSERT_TRUE(mine.FindContact(Sphere(Vec3{1, 0, 0}, 1.0f), delta, distance));
  EXPECT_EQ(delta, (Vec3{1, 0, 0}));
}

TEST(SphereSetTest, TransformFollowsBodyRotationAndScale) {
  Body body;
  body.SetPosition(5.0f, 5.0f, 0.0f);
  body.SetAngle(1.5707964f);
  body.SetScale(2.0f, 2.0f, 1.0f);
  MatrixStack stack;
  body.ApplyTransform(stack);
  SphereSet set = SetOf({Sphere(Vec3{1, 0, 0}, 1.0f)});
  set.Transform(*stack.GetTop());
  EXPECT_NEAR(set[0].centre.x, 5.0f, 1e-5f);
  EXPECT_NEAR(set[0].centre.y, 7.0f, 1e-5f);
  EXPECT_NEAR(set[0].radius, 2.0f, 1e-5f);

  // A non-uniform scale takes the length of the x axis's image.
  Body squash;
  squash.SetScale(3.0f, 0.5f, 1.0f);
  MatrixStack plain;
  squash.ApplyTransform(plain);
  SphereSet other = SetOf({Sphere(Vec3{0, 0, 0}, 1.0f)});
  other.Transform(*plain.GetTop());
  EXPECT_FLOAT_EQ(other[0].radius, 3.0f);
}

TEST(SphereSetTest, AppendKeepsOrder) {
  SphereSet a = SetOf({Sphere(Vec3{1, 0, 0}, 1.0f)});
  a.Append(SetOf({Sphere(Vec3{2, 0, 0}, 1.0f), Sphere(Vec3{3, 0, 0}, 1.0f)}));
  ASSERT_EQ(a.Size(), 3u);
  EXPECT_EQ(a[2].centre.x, 3.0f);
}

}  // namespace
