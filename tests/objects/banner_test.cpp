// Banner: image switching and growth about the field's centre.
#include <gtest/gtest.h>

#include "objects/banner.h"
#include "objects/group_node.h"
#include "objects/rectangle_node.h"
#include "objects/texture_numbers.h"
#include "base/matrix_math.h"
#include "base/matrix_stack.h"

namespace {

// Width and height of the picture as the banner's body scales it.
void PictureSpan(Banner& banner, float& width, float& height) {
  MatrixStack stack;
  banner.body.ApplyTransform(stack);
  // The corners lie at the half extents that point 1 of the picture holds, 1.5 by 1.0, so an
  // unscaled body gives a span of 3 by 2.
  Vec3 low{-1.5f, -1.0f, 0.0f};
  Vec3 high{1.5f, 1.0f, 0.0f};
  low = TransformPoint(low, stack.Top());
  high = TransformPoint(high, stack.Top());
  // Taking the difference of two transformed corners cancels any shift of the body and leaves the
  // scale.
  width = high.x - low.x;
  height = high.y - low.y;
}

TEST(BannerTest, StartsHiddenWithTheGoalPicture) {
  Banner banner;
  EXPECT_EQ(banner.image, 0);
  EXPECT_EQ(banner.counter, 1);
  EXPECT_EQ(banner.growth, 1.0f);
  EXPECT_TRUE(banner.children.empty());
  // A cast to a reference throws if the model is not a group, which fails the test.
  auto& group = dynamic_cast<GroupNode&>(*banner.GetModel());
  ASSERT_EQ(group.nodes.size(), 1u);
  EXPECT_EQ(group.nodes[0], banner.picture);
  EXPECT_EQ(*banner.picture->GetPoint(0), (Vec3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(*banner.picture->GetPoint(1), (Vec3{1.5f, 1.0f, 0.0f}));
  EXPECT_EQ(banner.picture->GetTextureIndex(), kTextureGoal);
  EXPECT_TRUE(banner.picture->IsTextured());
  EXPECT_TRUE(banner.picture->IsAlphaBlended());
  EXPECT_EQ(banner.picture->GetShadeMode(), gfx::ShadeMode::Gouraud);
}

TEST(BannerTest, ImageZeroHidesButKeepsThePicture) {
  Banner banner;
  banner.SetImage(kTexturePlayer1);
  EXPECT_EQ(banner.image, kTexturePlayer1);
  EXPECT_EQ(banner.picture->GetTextureIndex(), kTexturePlayer1);
  // Going by way of another texture shows that the goal picture found at the end was set here and
  // is not left from the start.
  banner.SetImage(kTextureGoal);
  banner.SetImage(0);
  EXPECT_EQ(banner.image, 0);
  EXPECT_EQ(banner.picture->GetTextureIndex(), kTextureGoal);
}

TEST(BannerTest, GrowsByAFifthAndResets) {
  Banner banner;
  for (int i = 0; i < 3; ++i) banner.Grow();
  // Growth adds 0.2 a call: 1.0, 1.2, 1.4, 1.6. Multiplying by 1.2 would give 1.728.
  EXPECT_NEAR(banner.growth, 1.6f, 1e-6f);
  // The z scale is 0 while growing and 1 after a reset; the picture lies flat at z = 0, so its
  // span is the same either way.
  EXPECT_EQ(banner.body.scale, (Vec3{banner.growth, banner.growth, 0.0f}));
  float width = 0.0f;
  float height = 0.0f;
  PictureSpan(banner, width, height);
  // 3 * 1.6 = 4.8 wide and 2 * 1.6 = 3.2 high.
  EXPECT_NEAR(width, 4.8f, 1e-5f);
  EXPECT_NEAR(height, 3.2f, 1e-5f);

  banner.ResetGrowth();
  EXPECT_EQ(banner.growth, 1.0f);
  EXPECT_EQ(banner.body.scale, (Vec3{1.0f, 1.0f, 1.0f}));
  PictureSpan(banner, width, height);
  EXPECT_FLOAT_EQ(width, 3.0f);
  EXPECT_FLOAT_EQ(height, 2.0f);
}

}  // namespace
