// Bomber: its tree, heading, launch arithmetic and drop timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "objects/bomber.h"
#include "objects/group_node.h"
#include "objects/recording_scope.h"
#include "objects/rectangle_node.h"
#include "objects/texture_numbers.h"
#include "base/matrix_math.h"
#include "base/matrix_stack.h"

namespace {

// A wrong kind of model or node makes the reference cast throw std::bad_cast, and an empty group
// makes at(0) throw, so the test fails there instead of reading a bad pointer. A surplus picture
// fails the size check but still returns the first one.
RectangleNode& PictureOf(GameObject& layer) {
  auto& group = dynamic_cast<GroupNode&>(*layer.GetModel());
  EXPECT_EQ(group.nodes.size(), 1u);
  return dynamic_cast<RectangleNode&>(*group.nodes.at(0));
}

TEST(BomberTest, ShadowUnderPlaneEachPictureCentredOnItsPivot) {
  Bomber bomber;
  EXPECT_FALSE(bomber.active);
  EXPECT_FALSE(bomber.dropBomb);
  EXPECT_EQ(bomber.dropTimer, 60);
  EXPECT_EQ(bomber.drawLayer, 2);
  EXPECT_TRUE(dynamic_cast<GroupNode&>(*bomber.GetModel()).nodes.empty());
  // ASSERT rather than EXPECT, because the next lines index both children and must not run on a
  // shorter list.
  ASSERT_EQ(bomber.children.size(), 2u);
  EXPECT_EQ(bomber.children[0].get(), bomber.shadow);
  EXPECT_EQ(bomber.children[1].get(), bomber.plane);
  EXPECT_EQ(&PictureOf(*bomber.plane), bomber.planeQuad);

  struct Layer {
    GameObject* object;
    int drawLayer;
    Vec3 centre, corner;
    int texture;
  };
  // Both quads are 5 wide and 4.245 high from centre to edge: 9.245 - 5 for the shadow, 11.245 - 7
  // for the plane. The body pivot must equal the quad's centre, or turning the layer would also
  // shift it.
  const Layer layers[] = {
      {bomber.shadow, 1, {5.0f, 5.0f, 0.0f}, {10.0f, 9.245f, 0.0f}, kTextureBomberShadow},
      {bomber.plane, 2, {5.0f, 7.0f, 0.0f}, {10.0f, 11.245f, 0.0f}, kTextureBomber},
  };
  for (const Layer& l : layers) {
    RectangleNode& picture = PictureOf(*l.object);
    EXPECT_EQ(l.object->drawLayer, l.drawLayer);
    EXPECT_EQ(l.object->body.pivot, l.centre);
    EXPECT_EQ(*picture.GetPoint(0), l.centre);
    EXPECT_EQ(*picture.GetPoint(1), l.corner);
    EXPECT_EQ(picture.GetTextureIndex(), l.texture);
    EXPECT_TRUE(picture.IsTextured());
    EXPECT_TRUE(picture.IsAlphaBlended());
    EXPECT_EQ(picture.GetShadeMode(), gfx::ShadeMode::Flat);
    EXPECT_EQ(picture.GetColor()[1], 0.4f);
    EXPECT_EQ(picture.GetColor()[2], 0.2f);
  }

  RecordingScope scope;
  bomber.Draw(scope.context);
  std::vector<std::string> textures;
  for (const std::string& line : scope.Trace()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (line.rfind("TEX ", 0) == 0) textures.push_back(line);
  }
  // The shadow's layer 1 is drawn before the plane's layer 2, and it is this order that leaves the
  // shadow beneath.
  EXPECT_EQ(textures, (std::vector<std::string>{"TEX 0 tex5", "TEX 0 tex4"}));
}

TEST(BomberTest, QuarterHeadingTurnsThePlaneAboutItsOwnCentre) {
  Bomber bomber;
  bomber.SetHeading(90.0f);
  // The heading goes to the two children. The bomber's own angle stays 0, so the turn is not
  // applied a second time on top of theirs.
  EXPECT_EQ(bomber.body.angle, 0.0f);
  EXPECT_EQ(bomber.shadow->body.angle, bomber.plane->body.angle);

  MatrixStack stack;
  bomber.plane->body.ApplyTransform(stack);
  // Opposite corners of the plane's quad, centre (5, 7) plus or minus (5, 4.245). A quarter turn
  // swaps the half sizes, giving x from 5 - 4.245 = 0.755 to 9.245 and y from 2 to 12. Min and max
  // are compared because the turn changes which corner is leftmost or lowest.
  Vec3 corners[2] = {Vec3{0.0f, 2.755f, 0.0f}, Vec3{10.0f, 11.245f, 0.0f}};
  for (Vec3& c : corners) c = TransformPoint(c, stack.Top());
  EXPECT_NEAR(std::min(corners[0].x, corners[1].x), 0.755f, 1e-4f);
  EXPECT_NEAR(std::max(corners[0].x, corners[1].x), 9.245f, 1e-4f);
  EXPECT_NEAR(std::min(corners[0].y, corners[1].y), 2.0f, 1e-4f);
  EXPECT_NEAR(std::max(corners[0].y, corners[1].y), 12.0f, 1e-4f);
}

TEST(BomberTest, LaunchFliesThirtySixDegreesOffTheHeading) {
  struct Case {
    float heading;
    float vx, vy;
    int dropTimer;
  };
  // The velocity is 0.5 long at heading + 36 degrees. From heading 0 that is 0.5 * cos 36 = 0.405
  // and 0.5 * sin 36 = 0.294; from 210 it points along 246 degrees, so both parts are negative.
  const Case cases[] = {
      {210.0f, -0.203f, -0.457f, 44},
      {60.0f, -0.052f, 0.497f, 26},
      {0.0f, 0.405f, 0.294f, 68},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    Bomber bomber;
    bomber.SetHeading(c.heading);
    bomber.Launch();
    EXPECT_NEAR(bomber.velocity.x, c.vx, 1e-3f);
    EXPECT_NEAR(bomber.velocity.y, c.vy, 1e-3f);
    EXPECT_EQ(bomber.velocity.z, 0.0f);
    EXPECT_NEAR(Length(bomber.velocity), 0.5f, 1e-6f);
    EXPECT_EQ(bomber.dropTimer, c.dropTimer);
  }
}

TEST(BomberTest, DropTimerReleasesEverySixtiethTick) {
  Bomber bomber;
  for (int call = 1; call <= 180; ++call) {
    bomber.TickDropTimer();
    // The flag holds for the releasing tick alone: it is true on calls 60, 120 and 180 and false
    // again on the call after.
    EXPECT_EQ(bomber.dropBomb, call % 60 == 0) << call;
    // The timer is reloaded in the same call that runs it out, so a caller does not see 0 here.
    EXPECT_GE(bomber.dropTimer, 1);
  }
  EXPECT_EQ(bomber.dropTimer, 60);
}

}  // namespace
