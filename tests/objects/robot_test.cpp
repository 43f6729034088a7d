// Robot: the assembly, its drawing order, the 27 world spheres, the commands and the animation.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "objects/bar_node.h"
#include "scene/disc_node.h"
#include "objects/group_node.h"
#include "objects/recording_scope.h"
#include "objects/rectangle_node.h"
#include "objects/robot.h"
#include "objects/texture_numbers.h"
#include "scene/sphere_set.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTolerance = 1e-4f;

// The reference cast throws if an object's model is not a group, so callers need no null check.
GroupNode& GroupOf(GameObject& object) { return dynamic_cast<GroupNode&>(*object.GetModel()); }

// The set is new on each call because GetWorldSpheres fills the one passed in; two outlines can
// then be compared index by index.
SphereSet WorldSpheres(Robot& robot) {
  SphereSet out;
  robot.GetWorldSpheres(out);
  return out;
}

void ExpectVec(const Vec3& v, float x, float y, float z = 0.0f) {
  EXPECT_NEAR(v.x, x, kTolerance);
  EXPECT_NEAR(v.y, y, kTolerance);
  EXPECT_NEAR(v.z, z, kTolerance);
}

// Every object and node reachable from the robot, each counted as often as it is held.
struct Census {
  // Vectors, not sets, so that a part held twice is listed twice and can be found by comparing the
  // count with that of a set.
  std::vector<const GameObject*> objects;
  std::vector<const SceneNode*> nodes;

  // Visits the object, then its own nodes, then its children in the same way. It ends only because
  // the tree has no cycles.
  void Walk(GameObject& object) {
    objects.push_back(&object);
    GroupNode& group = GroupOf(object);
    nodes.push_back(&group);
    for (SceneNode* node : group.nodes) nodes.push_back(node);
    for (auto& child : object.children) Walk(*child);
  }
};

TEST(RobotTest, TreeHoldsEveryPartOnceInTheGivenOrder) {
  Robot robot;
  Census census;
  census.Walk(robot);
  // robot, kicker, red light, blue light, radar; five groups and seven pictures.
  ASSERT_EQ(census.objects.size(), 5u);
  ASSERT_EQ(census.nodes.size(), 12u);
  // As many distinct pointers as entries means that no part is held twice. With owning groups, a
  // node in two of them would be deleted twice.
  EXPECT_EQ(std::set<const GameObject*>(census.objects.begin(), census.objects.end()).size(), 5u);
  EXPECT_EQ(std::set<const SceneNode*>(census.nodes.begin(), census.nodes.end()).size(), 12u);
  // The first entry is cast so the braced list has a single pointer type; without that the loop's
  // type could not be deduced.
  for (const GameObject* part : {static_cast<GameObject*>(&robot), robot.kicker, robot.redLight, robot.blueLight, robot.radar}) {
    EXPECT_TRUE(GroupOf(const_cast<GameObject&>(*part)).ownsNodes);
  }

  ASSERT_EQ(robot.children.size(), 2u);
  EXPECT_EQ(robot.children[0].get(), robot.kicker);
  EXPECT_EQ(robot.children[1].get(), robot.radar);
  ASSERT_EQ(robot.kicker->children.size(), 2u);
  EXPECT_EQ(robot.kicker->children[0].get(), robot.redLight);
  EXPECT_EQ(robot.kicker->children[1].get(), robot.blueLight);

  struct Part {
    GameObject* object;
    int drawLayer;
    Vec3 pivot;
  };
  const Part parts[] = {
      {&robot, 2, {2.5f, 4.0f, 0.0f}},          {robot.kicker, 1, {2.5f, 5.0f, 0.0f}},
      {robot.redLight, 2, {0.4f, 7.8f, 0.0f}},  {robot.blueLight, 2, {4.6f, 7.8f, 0.0f}},
      {robot.radar, 2, {2.5f, 3.0f, 0.0f}},
  };
  for (const Part& p : parts) {
    EXPECT_EQ(p.object->drawLayer, p.drawLayer);
    EXPECT_EQ(p.object->body.pivot, p.pivot);
    EXPECT_EQ(p.object->body.angle, 0.0f);
    EXPECT_EQ(p.object->body.scale, (Vec3{1.0f, 1.0f, 1.0f}));
    // The robot itself starts at (0, -8), checked below; its parts sit at zero because their
    // pictures are already laid out in the robot's coordinates.
    if (p.object != &robot) {
      EXPECT_EQ(p.object->body.position, (Vec3{0.0f, 0.0f, 0.0f}));
    }
  }
  EXPECT_EQ(robot.body.position, (Vec3{0.0f, -8.0f, 0.0f}));

  EXPECT_TRUE(robot.alive);
  EXPECT_FALSE(robot.kicking);
  EXPECT_FALSE(robot.turningLeft);
  EXPECT_FALSE(robot.turningRight);
  EXPECT_EQ(robot.kickTimer, 0);
}

TEST(RobotTest, PicturesHaveTheirPointsColoursAndTextures) {
  Robot robot;
  struct Picture {
    const char* name;
    ShapeNode* node;
    Vec3 p0, p1;
    float color[3];
    int texture;
  };
  GroupNode& kicker = GroupOf(*robot.kicker);
  ASSERT_EQ(kicker.nodes.size(), 3u);
  // Node order here is plate, edge, inner, which is the order of drawing. The collision spheres
  // come in a different order, inner before edge.
  EXPECT_EQ(kicker.nodes[1], robot.kickerQuadB);
  EXPECT_EQ(kicker.nodes[2], robot.kickerQuadA);
  // Point 0 is the centre and point 1 a corner or rim point. A pointer cast gives null for a node
  // of another kind, which the loop reports by name before using it.
  const Picture pictures[] = {
      {"body", robot.bodyQuad, {2.5f, 4.0f, 0.0f}, {5.314f, 7.0f, 0.0f}, {0.0f, 0.4f, 0.2f}, kTextureRobot},
      {"plate", dynamic_cast<RectangleNode*>(kicker.nodes[0]), {2.5f, 6.58f, 0.0f}, {5.0f, 8.1f, 0.0f},
       {0.0f, 0.4f, 0.2f}, kTextureBumper},
      {"edge", robot.kickerQuadB, {2.5f, 7.6f, 0.0f}, {5.0f, 8.1f, 0.0f}, {0.0f, 0.4f, 0.9f}, kTextureTransparent},
      {"inner", robot.kickerQuadA, {2.5f, 6.1f, 0.0f}, {3.2f, 7.1f, 0.0f}, {0.0f, 0.4f, 0.9f}, kTextureTransparent},
      {"red", dynamic_cast<DiscNode*>(GroupOf(*robot.redLight).nodes.at(0)), {0.4f, 7.8f, 0.0f},
       {0.45f, 8.0f, 0.0f}, {0.3f, 0.2f, 0.9f}, kTextureLightR},
      {"blue", dynamic_cast<DiscNode*>(GroupOf(*robot.blueLight).nodes.at(0)), {4.6f, 7.8f, 0.0f},
       {4.65f, 8.0f, 0.0f}, {0.9f, 0.2f, 0.2f}, kTextureLightB},
      {"radar", dynamic_cast<RectangleNode*>(GroupOf(*robot.radar).nodes.at(0)), {2.45f, 3.16f, 0.0f},
       {3.5f, 3.5f, 0.0f}, {0.3f, 0.2f, 0.2f}, kTextureRadar},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    ASSERT_NE(p.node, nullptr);
    ASSERT_EQ(p.node->PointCount(), 2);
    EXPECT_EQ(*p.node->GetPoint(0), p.p0);
    EXPECT_EQ(*p.node->GetPoint(1), p.p1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.node->GetColor()[i], p.color[i]);
    EXPECT_EQ(p.node->GetColor()[3], 0.0f);
    EXPECT_EQ(p.node->GetTextureIndex(), p.texture);
    EXPECT_TRUE(p.node->IsTextured());
    EXPECT_TRUE(p.node->IsAlphaBlended());
    EXPECT_EQ(p.node->GetShadeMode(), gfx::ShadeMode::Flat);
    EXPECT_EQ(p.node->GetFillMode(), gfx::FillMode::Solid);
  }
  EXPECT_EQ(robot.kickerQuadB->sphereCount, 15);
  EXPECT_EQ(Robot::kRadarCentre, (Vec3{2.45f, 3.16f, 0.0f}));
  EXPECT_EQ(Robot::kRadarCorner, (Vec3{3.5f, 3.5f, 0.0f}));
}

// The kicker has layer 1, so it and its lights come before the body and radar on layer 2. Keeping
// both the texture and draw lines shows which picture goes with which shape: plate, edge, inner,
// red light, blue light, body, radar.
TEST(RobotTest, DrawsKickerThenLightsThenBodyThenRadar) {
  RecordingScope scope;
  Robot robot;
  robot.Draw(scope.context);
  std::vector<std::string> order;
  for (const std::string& line : scope.Trace()) {
    if (line.rfind("TEX ", 0) == 0 || line.rfind("DRAW ", 0) == 0) order.push_back(line);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"TEX 0 tex1", "DRAW strip 2", "TEX 0 tex0", "DRAW strip 2", "TEX 0 tex0",
                                              "DRAW strip 2", "TEX 0 tex12", "DRAW fan 100", "TEX 0 tex11", "DRAW fan 100",
                                              "TEX 0 tex2", "DRAW strip 2", "TEX 0 tex3", "DRAW strip 2"}));
}

// Player 2's paint draws its own picture of each look, and the body keeps player 1's number, so the
// match's state is the same in either paint; the wreck is shared.
TEST(RobotTest, Player2PaintDrawsItsOwnPictureAndKeepsTheState) {
  struct Case {
    int state;
    int drawn;
  };
  for (const Case& c : {Case{kTextureRobot, kTextureRobot2}, Case{kTextureLeft, kTextureLeft2},
                        Case{kTextureRight, kTextureRight2}, Case{kTextureTrashed, kTextureTrashed}}) {
    RecordingScope scope;
    Robot robot;
    robot.SetPaint(Robot::Paint::Player2);
    // The number is set by hand in place of the turning and trashing code, so each look can be
    // tried without playing up to it.
    robot.bodyQuad->SetTextureIndex(c.state);
    robot.Draw(scope.context);
    const std::vector<std::string> trace = scope.Trace();
    const std::string drawn = "TEX 0 tex" + std::to_string(c.drawn);
    EXPECT_NE(std::find(trace.begin(), trace.end(), drawn), trace.end()) << "state picture " << c.state;
    // The wreck has the same number in both paints, so looking for the absence of player 1's
    // picture would contradict the check above.
    if (c.drawn != c.state) {
      EXPECT_EQ(std::find(trace.begin(), trace.end(), "TEX 0 tex" + std::to_string(c.state)), trace.end());
    }
    // Drawing must not write the painted number back, since the body's texture number is part of
    // the match's state.
    EXPECT_EQ(robot.bodyQuad->GetTextureIndex(), c.state);
  }
}

// Spheres 0 to 5 are the kicker's inner quad, 6 to 20 its front edge, 21 to 26 the body. The
// plate, lights and radar add none. At angle 0 the world position is the picture's plus (0, -8):
// the inner quad's first sphere is at 2.5 - 0.35 = 2.15 and 6.1 + 1 - 0.35 - 8 = -1.25. Code that
// tells kicker from body by index depends on this order.
TEST(RobotTest, WorldSpheresAtRestKickerFirstThenBody) {
  Robot robot;
  const SphereSet s = WorldSpheres(robot);
  ASSERT_EQ(s.Size(), 27u);
  ExpectVec(s[0].centre, 2.15f, -1.25f);
  EXPECT_NEAR(s[0].radius, 0.35f, kTolerance);
  ExpectVec(s[6].centre, 0.5f, -0.4f);
  ExpectVec(s[20].centre, 4.5f, -0.4f);  // the last of the front row
  EXPECT_NEAR(s[20].radius, 0.5f, kTolerance);
  ExpectVec(s[21].centre, 1.093f, -2.407f);
  ExpectVec(s[26].centre, 3.907f, -5.593f);
  EXPECT_NEAR(s[26].radius, 1.407f, kTolerance);
  // Its transforms are back at the identity: a second outline is the same.
  const SphereSet again = WorldSpheres(robot);
  for (std::size_t i = 0; i < s.Size(); ++i) EXPECT_EQ(again[i].centre, s[i].centre) << i;
}

TEST(RobotTest, TurnedRoundTheFrontRowLiesBelowThePivotRunningBack) {
  Robot robot;
  robot.body.SetPosition(0.0f, 0.0f, 0.0f);
  robot.body.SetAngle(kPi);
  const SphereSet s = WorldSpheres(robot);
  ASSERT_EQ(s.Size(), 27u);
  for (int i = 0; i < 15; ++i) {
    ExpectVec(s[6 + i].centre, 4.5f - i * 4.0f / 14.0f, 0.4f);
    EXPECT_NEAR(s[6 + i].radius, 0.5f, kTolerance);
  }
  ExpectVec(s[0].centre, 2.85f, 1.25f);
  ExpectVec(s[21].centre, 3.907f, 2.407f);
  EXPECT_NEAR(s[21].radius, 1.407f, kTolerance);
}

// The body's frame is the one its collision spheres are drawn into, at any angle and place.
TEST(RobotTest, TheBodyFrameHoldsTheBodySpheresWhereTheRectangleLaysThemOut) {
  for (float angle : {0.0f, kPi / 2.0f, kPi, 1.0f, -2.5f}) {
    SCOPED_TRACE(angle);
    Robot robot;
    robot.body.SetPosition(-12.0f, 7.5f, 0.0f);
    robot.body.SetAngle(angle);
    const SphereSet s = WorldSpheres(robot);
    const Vec3& half = Robot::kBodyHalfSize;
    const float r = half.x / 2.0f;
    // The body frame has its origin at the body's centre with y ahead, so sphere 21 is the front
    // left one and 26 the back right one. With half sizes 2.814 and 3, r is 1.407 and the rows lie
    // at plus and minus 1.593.
    ExpectVec(robot.ToBodyFrame(s[21].centre), -r, half.y - r);
    ExpectVec(robot.ToBodyFrame(s[26].centre), r, -(half.y - r));
    // Going into the frame and back must return the same point, at an offset position as well as
    // an angle.
    ExpectVec(robot.FromBodyFrame(robot.ToBodyFrame(s[23].centre)), s[23].centre.x, s[23].centre.y);
    // The axes versions turn a direction without adding the robot's position. One unit along the
    // body's y must come out as the heading.
    const Vec3 ahead = robot.FromBodyAxes(Vec3{0.0f, 1.0f, 0.0f});
    ExpectVec(ahead, robot.Heading().x, robot.Heading().y);
    ExpectVec(robot.ToBodyAxes(ahead), 0.0f, 1.0f);
  }
}

TEST(RobotTest, KickerOutMovesOnlyTheKickerSpheresAlongTheHeading) {
  for (float angle : {0.0f, kPi / 2.0f, kPi, 1.0f, -2.5f}) {
    SCOPED_TRACE(angle);
    Robot robot;
    robot.body.SetAngle(angle);
    robot.body.SetPosition(3.0f, -2.0f, 0.0f);
    const SphereSet rest = WorldSpheres(robot);
    // The kicker's position is in the robot's frame, so 0.6 in its y becomes 0.6 along the heading
    // in the world, at whatever angle the robot stands.
    robot.kicker->body.SetPosition(0.0f, 0.6f, 0.0f);
    const SphereSet out = WorldSpheres(robot);
    const Vec3 h = robot.Heading();
    for (std::size_t i = 0; i < 27; ++i) {
      // Indices below 21 belong to the kicker; the six body spheres must stay where they were.
      const float shift = i < 21 ? 0.6f : 0.0f;
      ExpectVec(out[i].centre, rest[i].centre.x + h.x * shift, rest[i].centre.y + h.y * shift);
      EXPECT_NEAR(out[i].radius, rest[i].radius, kTolerance);
    }
  }
}

// The whole speed is carried over to the heading, with its sign from the direction of travel, and
// 0.02 is added or taken off. Drift is not simply cut away: 0.3 along and 0.4 sideways make a
// speed of 0.5, so forward thrust gives 0.52. A reverse of 0.01 plus 0.02 becomes 0.01 forward.
TEST(RobotTest, ThrustLinesTheVelocityUpWithTheHeading) {
  struct Case {
    const char* name;
    bool forward;
    float along;  // starting velocity along the heading
    float sideways;
    float expected;  // resulting velocity along the heading
  };
  const Case cases[] = {
      {"forward from rest", true, 0.0f, 0.0f, 0.02f},
      {"forward speeds up", true, 0.5f, 0.0f, 0.52f},
      {"forward drops drift", true, 0.3f, 0.4f, 0.52f},
      {"forward brakes reverse", true, -0.5f, 0.0f, -0.48f},
      {"forward turns a slow reverse", true, -0.01f, 0.0f, 0.01f},
      {"backward from rest", false, 0.0f, 0.0f, -0.02f},
      {"backward on slow forward", false, 0.01f, 0.0f, -0.01f},
      {"backward speeds up reverse", false, -0.5f, 0.0f, -0.52f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Robot robot;
    robot.body.SetAngle(0.7f);
    const Vec3 h = robot.Heading();
    // The heading turned a quarter to the left, so the sideways part adds nothing along the
    // heading.
    const Vec3 side{-h.y, h.x, 0.0f};
    robot.SetVelocity(h * c.along + side * c.sideways);
    if (c.forward) {
      robot.ThrustForward();
    } else {
      robot.ThrustBackward();
    }
    ExpectVec(robot.velocity, h.x * c.expected, h.y * c.expected);
  }
}

// The speed settles where one thrust and one friction step cancel: 0.98 + 0.02 = 1.00, and
// friction brings that back to 0.98. A thousand ticks are ample to get within the tolerance.
TEST(RobotTest, HoldingForwardWithFrictionTendsToTopSpeed) {
  Robot robot;
  for (int tick = 0; tick < 1000; ++tick) {
    robot.ThrustForward();
    robot.ApplyFriction();
  }
  EXPECT_NEAR(Length(robot.velocity), 0.98f, 1e-4f);
  // A further thrust without friction shows the peak inside a tick, which is what movement between
  // the two calls would use.
  robot.ThrustForward();
  EXPECT_NEAR(Length(robot.velocity), 1.0f, 1e-4f);  // one unit a tick before friction
}

TEST(RobotTest, TurningRules) {
  struct Case {
    const char* name;
    bool left;
    float along;  // velocity along the heading
    float rotation;  // expected change of angle in degrees
  };
  // A turn is 10 degrees, and its sign flips when the robot moves backwards, as with a steered
  // vehicle. At 0.0005 the robot counts as standing still and does not rotate.
  const Case cases[] = {
      {"left at rest", true, 0.0f, 0.0f},
      {"right at rest", false, 0.0005f, 0.0f},
      {"left forward", true, 0.5f, 10.0f},
      {"right forward", false, 0.5f, -10.0f},
      {"left backward is mirrored", true, -0.5f, -10.0f},
      {"right backward is mirrored", false, -0.5f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Robot robot;
    robot.body.SetAngle(0.3f);
    // The heading is read before the turn, since the expected velocity is built on the old one.
    const Vec3 h0 = robot.Heading();
    const Vec3 v0 = h0 * c.along;
    robot.SetVelocity(v0);
    if (c.left) {
      robot.TurnLeft();
    } else {
      robot.TurnRight();
    }
    // The turning flags follow the command even when the robot is too slow to rotate, because
    // Animate picks the body picture from them.
    EXPECT_EQ(robot.turningLeft, c.left);
    EXPECT_EQ(robot.turningRight, !c.left);
    EXPECT_NEAR(robot.body.angle, 0.3f + c.rotation * 0.017453292f, 1e-6f);
    // The velocity keeps the old heading for this tick, and the direction of travel.
    ExpectVec(robot.velocity, v0.x, v0.y);
  }
}

// Kick puts the kicker at 0.6 and the timer at 20. Animate then moves it out by 0.3 a call to 0.9,
// 1.2 and 1.5, holds it there for eight calls, and draws it back by 0.1 a call until it reaches
// zero or just below, where kicking ends.
TEST(RobotTest, KickTimelineShootsOutHoldsAndWithdraws) {
  Robot robot;
  robot.Kick();
  EXPECT_TRUE(robot.kicking);
  EXPECT_EQ(robot.kickTimer, 20);
  EXPECT_FLOAT_EQ(robot.kicker->body.position.y, 0.6f);

  std::vector<float> ys;
  // The limit of 40 keeps a kick that fails to end from hanging the test; the assertion after the
  // loop then reports it.
  while (robot.kicking && ys.size() < 40) {
    robot.Animate();
    ys.push_back(robot.kicker->body.position.y);
  }
  ASSERT_FALSE(robot.kicking);
  // Guards the fixed indices below and the look at the last but one entry.
  ASSERT_GE(ys.size(), 18u);
  EXPECT_NEAR(ys[0], 0.9f, 1e-5f);
  EXPECT_NEAR(ys[2], 1.5f, 1e-5f);  // out in three steps
  for (int i = 3; i <= 10; ++i) EXPECT_NEAR(ys[i], 1.5f, 1e-5f) << i;  // held while the timer runs 16 to 9
  EXPECT_NEAR(ys[11], 1.4f, 1e-5f);
  EXPECT_LE(ys.back(), 0.0f);
  EXPECT_GT(ys[ys.size() - 2], 0.0f);
  // Repeated steps of 0.1 gather rounding error, so the last position may be a little under zero,
  // but by no more than one step.
  EXPECT_GE(ys.back(), -0.1f);
  // Holding the key: Kick every tick keeps the kicker at 0.9 with the timer at 19 after Animate.
  robot.Kick();
  robot.Animate();
  robot.Kick();
  robot.Animate();
  EXPECT_NEAR(robot.kicker->body.position.y, 0.9f, 1e-5f);
  EXPECT_EQ(robot.kickTimer, 19);
}

TEST(RobotTest, AnimateTurnsRadarPulsesLightsAndPicksTheBodyPicture) {
  Robot robot;
  robot.Animate();
  const float s = std::sin(9.0f * 0.017453292f);
  EXPECT_NEAR(robot.radar->body.angle, 9.0f * 0.017453292f, 1e-6f);
  // The lights pulse with the sine of the radar's angle in opposite directions: at 9 degrees the
  // sine is about 0.156, so red is scaled to 1.656 and blue to 1.344.
  EXPECT_FLOAT_EQ(robot.redLight->body.scale.x, 1.5f + s);
  EXPECT_FLOAT_EQ(robot.blueLight->body.scale.y, 1.5f - s);
  EXPECT_EQ(robot.blueLight->body.scale.z, 0.0f);
  EXPECT_EQ(robot.bodyQuad->GetTextureIndex(), kTextureRobot);

  struct Case {
    bool left, right;
    int texture;
  };
  // With both flags set, left wins. The last case goes back to the plain picture, so a turn does
  // not stick once its flag is cleared.
  for (const Case& c : {Case{true, false, kTextureLeft}, Case{false, true, kTextureRight}, Case{true, true, kTextureLeft},
                        Case{false, false, kTextureRobot}}) {
    robot.turningLeft = c.left;
    robot.turningRight = c.right;
    robot.Animate();
    EXPECT_EQ(robot.bodyQuad->GetTextureIndex(), c.texture);
  }
}

TEST(RobotTest, TrashedRobotStopsShowsTheWreckAndIsNotAnimated) {
  Robot robot;
  robot.SetVelocity(Vec3{0.3f, 0.4f, 0.0f});
  robot.SetTrashed(true);
  EXPECT_FALSE(robot.alive);
  EXPECT_EQ(robot.velocity, (Vec3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(robot.bodyQuad->GetTextureIndex(), kTextureTrashed);
  robot.turningLeft = true;
  robot.Animate();
  EXPECT_EQ(robot.bodyQuad->GetTextureIndex(), kTextureTrashed);
  // The radar angle still at 0 shows that Animate did nothing for a trashed robot, beyond leaving
  // the picture alone.
  EXPECT_EQ(robot.radar->body.angle, 0.0f);

  robot.SetTrashed(false);
  EXPECT_TRUE(robot.alive);
  EXPECT_EQ(robot.bodyQuad->GetTextureIndex(), kTextureTrashed);  // until the next Animate
  robot.Animate();
  // The left flag set while the robot was trashed is still there: a trashed Animate does not clear
  // it, so the first live one shows the left picture.
  EXPECT_EQ(robot.bodyQuad->GetTextureIndex(), kTextureLeft);
}

TEST(RobotTest, RecoilPushesBackAlongTheHeadingOnlyEarlyInAKick) {
  Robot robot;
  // Angle 0 faces +y, so a quarter turn clockwise faces +x and the push back shows up in x alone.
  robot.body.SetAngle(-kPi / 2.0f);  // heading +x
  robot.body.SetPosition(1.0f, 2.0f, 0.0f);
  // Without a kick under way Recoil must leave the position untouched.
  robot.Recoil();
  ExpectVec(robot.body.position, 1.0f, 2.0f);
  robot.Kick();
  robot.Recoil();
  // With the timer at 20, fresh from Kick, one call moves the robot 0.3 against its heading: 1.0 -
  // 0.3 = 0.7.
  ExpectVec(robot.body.position, 0.7f, 2.0f);
  // Timer 16 is the first value at which the kicker is held fully out. Kicking is still true here,
  // so it is the timer that rules out the push.
  robot.kickTimer = 16;
  robot.Recoil();
  ExpectVec(robot.body.position, 0.7f, 2.0f);
}

}  // namespace
