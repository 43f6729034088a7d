// Furniture builders: ball, field, flash, goal posts and splats as the world sets them up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "scene/disc_node.h"
#include "objects/furniture.h"
#include "objects/point_node.h"
#include "objects/rectangle_node.h"
#include "objects/texture_numbers.h"
#include "scene/sphere_set.h"

namespace {

// Edges such as 13.8 have no exact float form and come out of sums, so they are compared with a
// small margin.
constexpr float kTolerance = 1e-5f;

struct Span {
  float left, bottom, right, top;
};

// Point 0 is the centre and point 1 a corner. The absolute differences make it irrelevant which
// corner was given. Both points must exist, since they are dereferenced unchecked. With centre
// (10, -5) and half sizes 2 and 1.94 the span is 8, -6.94, 12, -3.06.
Span SpanOf(ShapeNode& rect) {
  const Vec3 c = *rect.GetPoint(0);
  const Vec3 k = *rect.GetPoint(1);
  const float hx = std::fabs(k.x - c.x);
  const float hy = std::fabs(k.y - c.y);
  return Span{c.x - hx, c.y - hy, c.x + hx, c.y + hy};
}

void ExpectSpan(const Span& s, float left, float bottom, float right, float top) {
  EXPECT_NEAR(s.left, left, kTolerance);
  EXPECT_NEAR(s.bottom, bottom, kTolerance);
  EXPECT_NEAR(s.right, right, kTolerance);
  EXPECT_NEAR(s.top, top, kTolerance);
}

TEST(FurnitureTest, BallIsABlueUntexturedDiscOnItsSpot) {
  DiscNode ball;
  BuildBall(ball);
  SphereSet spheres;
  // The disc's single sphere gives its centre and radius back, so the placement is checked through
  // the shape used for collisions.
  ball.GetSpheres(spheres);
  ASSERT_EQ(spheres.Size(), 1u);
  EXPECT_EQ(spheres[0].centre, (Vec3{0.0f, -7.5f, 0.0f}));
  EXPECT_EQ(spheres[0].radius, 1.0f);
  EXPECT_EQ(ball.GetColor()[2], 0.9f);
  EXPECT_FALSE(ball.IsTextured());
  EXPECT_FALSE(ball.IsAlphaBlended());
}

TEST(FurnitureTest, FieldAndFlashCoverTheirRectangles) {
  RectangleNode field;
  BuildField(field);
  ExpectSpan(SpanOf(field), -44.0f, -30.2f, 44.0f, 13.8f);
  EXPECT_EQ(field.GetTextureIndex(), kTextureField);
  EXPECT_TRUE(field.IsTextured());
  EXPECT_TRUE(field.IsAlphaBlended());

  const FieldBounds b = ReadFieldBounds(field);
  EXPECT_NEAR(b.xmin, -44.0f, kTolerance);
  EXPECT_NEAR(b.xmax, 44.0f, kTolerance);
  EXPECT_NEAR(b.ymin, -30.2f, kTolerance);
  EXPECT_NEAR(b.ymax, 13.8f, kTolerance);
  // The middle is taken in y: (-30.2 + 13.8) / 2 = -8.2.
  EXPECT_NEAR(b.mid, -8.2f, kTolerance);

  // Six units round the field at the sides, 2.8 below and 3.2 above.
  RectangleNode flash;
  BuildFlash(flash);
  // The flash is centred on y = -8, not on the field's -8.2, which is why its margins below and
  // above differ.
  ExpectSpan(SpanOf(flash), -50.0f, -33.0f, 50.0f, 17.0f);
  EXPECT_EQ(flash.GetTextureIndex(), kTextureTransparent);
  EXPECT_TRUE(flash.IsTextured());
  EXPECT_TRUE(flash.IsAlphaBlended());
}

TEST(FurnitureTest, GoalPostsMarkTheTwoMouths) {
  RectangleNode field;
  BuildField(field);
  std::array<PointNode, 4> posts;
  // The posts are worked out from the field's bounds, so the field has to be built first.
  PlaceGoalPosts(posts, field);
  // Left pair, then right pair, lower post before upper. They stand 5 units inside the side edges
  // (44 - 5 = 39) and 5 either side of the middle line: -8.2 - 5 = -13.2 and -8.2 + 5 = -3.2.
  const Vec3 expected[4] = {{-39.0f, -13.2f, 0.0f}, {-39.0f, -3.2f, 0.0f}, {39.0f, -13.2f, 0.0f}, {39.0f, -3.2f, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(posts[i].PointCount(), 1);
    EXPECT_NEAR(posts[i].GetPoint(0)->x, expected[i].x, kTolerance) << i;
    EXPECT_NEAR(posts[i].GetPoint(0)->y, expected[i].y, kTolerance) << i;
    EXPECT_EQ(posts[i].pointSize, 2.3f);
    EXPECT_EQ(posts[i].GetColor()[0], 0.9f);
    EXPECT_FALSE(posts[i].IsTextured());
  }
}

// A rectangle with no points must give zero bounds, not a dereferenced missing point.
TEST(FurnitureTest, ReadingAFieldWithoutBothPointsGivesZeros) {
  RectangleNode empty;
  const FieldBounds b = ReadFieldBounds(empty);
  EXPECT_EQ(b.xmin, 0.0f);
  EXPECT_EQ(b.xmax, 0.0f);
  EXPECT_EQ(b.mid, 0.0f);
}

TEST(FurnitureTest, SplatIsCentredOnTheDropPoint) {
  const auto splat = MakeSplat(Vec3{10.0f, -5.0f, 0.0f});
  // Half sizes of 2 and 1.94 round the drop point: 10 - 2 = 8 on the left, -5 - 1.94 = -6.94 at
  // the bottom.
  ExpectSpan(SpanOf(*splat), 8.0f, -6.94f, 12.0f, -3.06f);
  EXPECT_EQ(splat->GetTextureIndex(), kTextureSplat);
  EXPECT_TRUE(splat->IsTextured());
  EXPECT_TRUE(splat->IsAlphaBlended());
  EXPECT_EQ(splat->GetShadeMode(), gfx::ShadeMode::Gouraud);
  SphereSet spheres;
  splat->GetSpheres(spheres);
  // The count is asserted because the loop below indexes six spheres. Their radius of 1 is half
  // the splat's half width.
  ASSERT_EQ(spheres.Size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(spheres[i].radius, 1.0f, kTolerance);
}

}  // namespace
