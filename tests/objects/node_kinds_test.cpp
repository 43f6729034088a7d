// Disc, rectangle, bar and point nodes: geometry, the vertices they hand over, their spheres.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "objects/bar_node.h"
#include "scene/disc_node.h"
#include "objects/point_node.h"
#include "objects/rectangle_node.h"
#include "objects/recording_scope.h"
#include "scene/vertex_color.h"
#include "scene/sphere_set.h"

namespace {

constexpr float kTolerance = 1e-5f;

// Centre z is compared exactly because these shapes lay their spheres in the plane z = 0; the
// other values come out of arithmetic and get the tolerance.
void ExpectSphere(const Sphere& s, float x, float y, float r) {
  EXPECT_NEAR(s.centre.x, x, kTolerance);
  EXPECT_NEAR(s.centre.y, y, kTolerance);
  EXPECT_EQ(s.centre.z, 0.0f);
  EXPECT_NEAR(s.radius, r, kTolerance);
}

// The vertices of the one draw a Render handed over, after checking its primitive, its primitive count,
// and how many vertices it had; empty when there was not exactly that one draw.
std::vector<gfx::Vertex> OnlyDraw(const RecordingScope& scope, gfx::Primitive primitive, std::uint32_t count,
                                  std::size_t vertexCount) {
  const auto draws = scope.Draws();
  EXPECT_EQ(draws.size(), 1u);
  // EXPECT lets the function run on, and ASSERT cannot be used in a function that returns a value,
  // so this guards the index below. Callers assert the size of the result, which stops them on an
  // empty one.
  if (draws.size() != 1u) return {};
  EXPECT_EQ(draws[0].primitive, primitive);
  EXPECT_EQ(draws[0].count, count);
  EXPECT_EQ(draws[0].vertices.size(), vertexCount);
  return draws[0].vertices;
}

// GetSpheres appends to the set it is given, so a new set is used for each call to get this node's
// spheres alone.
SphereSet SpheresOf(ShapeNode& node) {
  SphereSet out;
  node.GetSpheres(out);
  return out;
}

TEST(VertexColorTest, TruncatesEachChannelAndDropsAlpha) {
  struct Case {
    float color[4];
    gfx::Color packed;
  };
  // The packed form is 0x00RRGGBB, with each channel times 255 and cut, not rounded: 0.9 gives
  // 229.5, so 229 or E5, and 0.5 gives 127.5, so 7F. The alpha byte stays 0 whatever the fourth
  // value is. A channel of 2.0 gives 510 = 0x1FE, of which FE is kept.
  const Case cases[] = {
      {{0.0f, 0.2f, 0.9f, 0.0f}, 0x000033E5},
      {{1.0f, 1.0f, 1.0f, 1.0f}, 0x00FFFFFF},
      {{0.9f, 0.5f, 0.5f, 0.0f}, 0x00E57F7F},
      {{0.3f, 0.2f, 0.2f, 0.7f}, 0x004C3333},
      // Out of range keeps the low eight bits of the truncated value.
      {{2.0f, 0.0f, 0.0f, 0.0f}, 0x00FE0000},
  };
  for (const Case& c : cases) EXPECT_EQ(PackVertexColor(c.color), c.packed) << std::hex << c.packed;
}

// The rim point is the centre moved by the given radius in x but with z set to 0. For a centre at
// z = 5 and radius 3 the distance between the points is sqrt(9 + 25) = sqrt(34), which is what
// GetRadius returns.
TEST(DiscNodeTest, RimPointLiesAtZZeroSoTheRadiusIsThreeDimensional) {
  DiscNode disc(Vec3{1.0f, 2.0f, 5.0f}, 3.0f);
  ASSERT_EQ(disc.PointCount(), 2);
  EXPECT_EQ(*disc.GetPoint(0), (Vec3{1.0f, 2.0f, 5.0f}));
  EXPECT_EQ(*disc.GetPoint(1), (Vec3{4.0f, 2.0f, 0.0f}));
  EXPECT_FLOAT_EQ(disc.GetRadius(), std::sqrt(34.0f));
  EXPECT_EQ(*disc.GetCentrePoint(), *disc.GetPoint(0));
}

TEST(DiscNodeTest, EmptyDiscDrawsNothingButReportsAZeroSphere) {
  RecordingScope scope;
  DiscNode disc;
  disc.Draw(scope.context);
  EXPECT_TRUE(scope.Draws().empty());
  const SphereSet spheres = SpheresOf(disc);
  // Unlike a rectangle without its points, an empty disc still adds a sphere, of radius 0 at the
  // origin, so code that counts spheres gets one from it.
  ASSERT_EQ(spheres.Size(), 1u);
  ExpectSphere(spheres[0], 0.0f, 0.0f, 0.0f);
}

TEST(DiscNodeTest, FanStartsAtTheTopRunsClockwiseAndCloses) {
  RecordingScope scope;
  DiscNode disc(Vec3{3.0f, 4.0f, 2.0f}, 2.0f);  // rim point (5, 4, 0): radius sqrt(8)
  const float color[4] = {0.0f, 0.2f, 0.9f, 0.0f};
  disc.SetColor(color);
  disc.Render(scope.context);
  // The 102 vertices are the centre, 100 rim points and a repeat of the first rim point, which
  // makes 100 triangles.
  const auto v = OnlyDraw(scope, gfx::Primitive::TriangleFan, 100u, 102u);
  ASSERT_EQ(v.size(), 102u);
  const float r = std::sqrt(8.0f);

  EXPECT_EQ(v[0].x, 3.0f);
  EXPECT_EQ(v[0].y, 4.0f);
  // The centre is white with full alpha whatever the disc's colour; SetColor reaches the rim
  // alone, as the loop below checks.
  EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(v[0].tu0, 0.5f);
  EXPECT_EQ(v[0].tv1, 0.5f);
  // Top of the disc, with the top edge of the picture.
  EXPECT_NEAR(v[1].x, 3.0f, kTolerance);
  EXPECT_NEAR(v[1].y, 4.0f + r, kTolerance);
  EXPECT_NEAR(v[1].tu0, 0.5f, kTolerance);
  EXPECT_NEAR(v[1].tv0, 0.0f, kTolerance);
  // A quarter on: the right-hand side, so the rim runs clockwise.
  EXPECT_NEAR(v[26].x, 3.0f + r, 1e-4f);
  // Vertex 26 lies 25 rim steps after vertex 1, a quarter of the 100, so it is the rightmost
  // point.
  EXPECT_NEAR(v[26].y, 4.0f, 1e-4f);
  EXPECT_NEAR(v[26].tu0, 1.0f, 1e-4f);
  EXPECT_NEAR(v[26].tv0, 0.5f, 1e-4f);
  for (std::size_t i = 0; i < v.size(); ++i) {
    // The vertices are flat at z = 0 even though the centre was given with z = 2; that depth still
    // counts in the radius.
    EXPECT_EQ(v[i].z, 0.0f) << i;
    EXPECT_EQ(v[i].tu0, v[i].tu1) << i;
    EXPECT_EQ(v[i].tv0, v[i].tv1) << i;
    if (i > 0) {
      EXPECT_EQ(v[i].color, 0x000033E5u) << i;
    }
  }
  // The closing vertex must match the first rim vertex byte for byte. A full turn worked out again
  // through sine and cosine could differ by rounding and leave a hairline gap.
  EXPECT_EQ(std::memcmp(&v[101], &v[1], sizeof(gfx::Vertex)), 0);
}

TEST(DiscNodeTest, SetCircleMovesTheBallKeepingTwoPoints) {
  DiscNode ball;
  ball.SetCircle(Vec3{0.0f, -7.5f, 0.0f}, 1.0f);
  // The second call must replace both points. If it added points instead, the count would grow and
  // the sphere would stay at the old spot.
  ball.SetCircle(Vec3{3.0f, 4.0f, 0.0f}, 1.0f);
  ASSERT_EQ(ball.PointCount(), 2);
  const SphereSet spheres = SpheresOf(ball);
  ASSERT_EQ(spheres.Size(), 1u);
  ExpectSphere(spheres[0], 3.0f, 4.0f, 1.0f);
}

// The disc and rectangle share the two-point editing rules.
template <typename Node>
class TwoPointEditingTest : public ::testing::Test {};
using TwoPointKinds = ::testing::Types<DiscNode, RectangleNode, BarNode>;
// The suite runs each typed test once per node kind, bars included, so a change to one kind's
// editing rules fails under that kind's name.
TYPED_TEST_SUITE(TwoPointEditingTest, TwoPointKinds);

TYPED_TEST(TwoPointEditingTest, SetStartCollapsesAddPointReplacesMoveToKeepsTheShape) {
  TypeParam node;
  node.SetStart(Vec3{0.0f, 0.0f, 0.0f});
  node.AddPoint(Vec3{44.0f, 22.0f, 0.0f});
  // With two points present, AddPoint overwrites the second one, so the first stays the centre.
  node.AddPoint(Vec3{4.0f, 2.0f, 0.0f});
  ASSERT_EQ(node.PointCount(), 2);
  EXPECT_EQ(*node.GetPoint(1), (Vec3{4.0f, 2.0f, 0.0f}));

  // The offset between the points survives the move: (4, 2) from the start gives 1 + 4 = 5 and -8
  // + 2 = -6 for the second point.
  node.MoveTo(Vec3{1.0f, -8.0f, 0.0f});
  EXPECT_EQ(*node.GetPoint(0), (Vec3{1.0f, -8.0f, 0.0f}));
  EXPECT_EQ(*node.GetPoint(1), (Vec3{5.0f, -6.0f, 0.0f}));

  // On a node that already has two points, SetStart puts both on the new spot, so the old size is
  // lost until the next AddPoint.
  node.SetStart(Vec3{7.0f, 7.0f, 0.0f});
  ASSERT_EQ(node.PointCount(), 2);
  EXPECT_EQ(*node.GetPoint(0), (Vec3{7.0f, 7.0f, 0.0f}));
  EXPECT_EQ(*node.GetPoint(1), (Vec3{7.0f, 7.0f, 0.0f}));
}

TEST(RectangleNodeTest, QuadHasFixedCornerColourAndUprightTexture) {
  RecordingScope scope;
  RectangleNode rect;
  rect.SetStart(Vec3{1.0f, 2.0f, 0.5f});
  rect.AddPoint(Vec3{-2.0f, 0.0f, 1.5f});  // any corner: hx 3, hy 2, tilt +1
  const float color[4] = {0.0f, 0.4f, 0.2f, 0.0f};
  rect.SetColor(color);
  rect.Render(scope.context);
  const auto v = OnlyDraw(scope, gfx::Primitive::TriangleStrip, 2u, 4u);
  ASSERT_EQ(v.size(), 4u);
  struct Expected {
    float x, y, z;
    gfx::Color color;
    float u, v;
  };
  // Strip order: bottom left, bottom right, top left, top right, with v = 1 along the bottom so
  // the picture stands upright. The tilt is taken off z at the bottom left (0.5 - 1) and added at
  // the top right (0.5 + 1), and the other two keep the centre's z. The top right vertex has its
  // own fixed grey whatever colour was set.
  const Expected expected[4] = {
      {-2.0f, 0.0f, -0.5f, 0x00006633, 0.0f, 1.0f},
      {4.0f, 0.0f, 0.5f, 0x00006633, 1.0f, 1.0f},
      {-2.0f, 4.0f, 0.5f, 0x00006633, 0.0f, 0.0f},
      {4.0f, 4.0f, 1.5f, 0x00E5E5E5, 1.0f, 0.0f},
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, expected[i].x) << i;
    EXPECT_EQ(v[i].y, expected[i].y) << i;
    EXPECT_EQ(v[i].z, expected[i].z) << i;
    EXPECT_EQ(v[i].color, expected[i].color) << i;
    EXPECT_EQ(v[i].tu0, expected[i].u) << i;
    EXPECT_EQ(v[i].tv0, expected[i].v) << i;
    EXPECT_EQ(v[i].tu1, expected[i].u) << i;
    EXPECT_EQ(v[i].tv1, expected[i].v) << i;
  }
}

TEST(RectangleNodeTest, WithoutBothPointsItDrawsAndReportsNothing) {
  RecordingScope scope;
  RectangleNode rect;
  rect.Draw(scope.context);
  // On a new node SetStart alone is not enough: without a second point there is no size, so
  // nothing is drawn and no spheres are reported.
  rect.SetStart(Vec3{1.0f, 1.0f, 0.0f});
  rect.Draw(scope.context);
  EXPECT_TRUE(scope.Draws().empty());
  EXPECT_TRUE(SpheresOf(rect).Empty());
  BarNode bar;
  bar.SetStart(Vec3{1.0f, 1.0f, 0.0f});
  EXPECT_TRUE(SpheresOf(bar).Empty());
}

// One rectangle and its expected grid. The moveTo value counts just when move is true, and xs runs
// left to right while ys runs top to bottom.
struct GridCase {
  const char* name;
  Vec3 centre, corner, moveTo;
  bool move;
  float xs[2];
  float ys[3];
  float radius;
};

// The radius is half the half width, and the outer rows sit one radius inside the top and bottom
// edges. For the robot body the half sizes are 2.814 and 3, so the radius is 1.407, the columns
// are 2.5 - 1.407 = 1.093 and 3.907, and the top row is 4 + 3 - 1.407 = 5.593. The field's radius
// equals its half height of 22, so its three rows fall on one line.
TEST(RectangleNodeTest, GridIsTwoColumnsTopToBottom) {
  const GridCase cases[] = {
      {"robot body", {2.5f, 4.0f, 0.0f}, {5.314f, 7.0f, 0.0f}, {}, false, {1.093f, 3.907f}, {5.593f, 4.0f, 2.407f}, 1.407f},
      {"field", {0.0f, 0.0f, 0.0f}, {44.0f, 22.0f, 0.0f}, {0.0f, -8.2f, 0.0f}, true, {-22.0f, 22.0f},
       {-8.2f, -8.2f, -8.2f}, 22.0f},
      {"splat", {0.0f, 0.0f, 0.0f}, {2.0f, 1.94f, 0.0f}, {10.0f, -5.0f, 0.0f}, true, {9.0f, 11.0f},
       {-4.06f, -5.0f, -5.94f}, 1.0f},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectangleNode rect;
    rect.SetStart(c.centre);
    rect.AddPoint(c.corner);
    if (c.move) rect.MoveTo(c.moveTo);
    const SphereSet spheres = SpheresOf(rect);
    ASSERT_EQ(spheres.Size(), 6u);
    for (int col = 0; col < 2; ++col) {
      // Spheres are stored column by column: 0 to 2 are the left column from the top, 3 to 5 the
      // right one.
      for (int row = 0; row < 3; ++row) ExpectSphere(spheres[col * 3 + row], c.xs[col], c.ys[row], c.radius);
    }
  }
}

TEST(BarNodeTest, RowOfFifteenAcrossTheKicker) {
  BarNode bar;
  bar.SetStart(Vec3{2.5f, 7.6f, 0.0f});
  bar.AddPoint(Vec3{5.0f, 8.1f, 0.0f});
  const SphereSet spheres = SpheresOf(bar);
  ASSERT_EQ(spheres.Size(), 15u);
  // The radius is the half height, 0.5, and the end spheres sit one radius inside the ends, so
  // centres run from 0.5 to 4.5. Fifteen spheres leave 14 gaps of 4 / 14 each.
  for (int i = 0; i < 15; ++i) ExpectSphere(spheres[i], 0.5f + i * 4.0f / 14.0f, 7.6f, 0.5f);
}

TEST(BarNodeTest, CountsOfOneAndBelow) {
  BarNode bar;
  bar.SetStart(Vec3{2.5f, 7.6f, 0.0f});
  bar.AddPoint(Vec3{5.0f, 8.1f, 0.0f});
  // One sphere leaves no gaps to divide the length by, so it needs its own case and lands on the
  // bar's centre.
  bar.sphereCount = 1;
  SphereSet one = SpheresOf(bar);
  ASSERT_EQ(one.Size(), 1u);
  ExpectSphere(one[0], 2.5f, 7.6f, 0.5f);
  bar.sphereCount = 0;
  EXPECT_TRUE(SpheresOf(bar).Empty());
  // A negative count must behave like zero and not turn into a huge loop bound.
  bar.sphereCount = -3;
  EXPECT_TRUE(SpheresOf(bar).Empty());
}

// The row's length is the size of width minus height, |2 - 6| = 4, so a bar taller than wide still
// starts on the left at -2. The spacing is 4 / 2 = 2 for three spheres.
TEST(BarNodeTest, TallBarStillRunsAlongX) {
  BarNode bar;
  bar.SetStart(Vec3{0.0f, 0.0f, 0.0f});
  bar.AddPoint(Vec3{1.0f, 3.0f, 0.0f});  // 2 wide, 6 tall: length 4, radius 3
  bar.sphereCount = 3;
  const SphereSet spheres = SpheresOf(bar);
  ASSERT_EQ(spheres.Size(), 3u);
  ExpectSphere(spheres[0], -2.0f, 0.0f, 3.0f);
  ExpectSphere(spheres[1], 0.0f, 0.0f, 3.0f);
  ExpectSphere(spheres[2], 2.0f, 0.0f, 3.0f);
}

TEST(PointNodeTest, AddPointMovesTheOnePointMoveToAddsWhenEmpty) {
  PointNode post;
  EXPECT_EQ(post.pointSize, 1.0f);
  post.AddPoint(Vec3{1.0f, 2.0f, 0.0f});
  post.AddPoint(Vec3{3.0f, 4.0f, 0.0f});
  ASSERT_EQ(post.PointCount(), 1);
  EXPECT_EQ(*post.GetPoint(0), (Vec3{3.0f, 4.0f, 0.0f}));

  PointNode moved;
  // Without a point there is nothing to shift, so the first MoveTo creates it; the second one
  // replaces it and the count stays 1.
  moved.MoveTo(Vec3{5.0f, 6.0f, 0.0f});
  moved.MoveTo(Vec3{7.0f, 8.0f, 0.0f});
  ASSERT_EQ(moved.PointCount(), 1);
  EXPECT_EQ(*moved.GetPoint(0), (Vec3{7.0f, 8.0f, 0.0f}));

  // Setting a shade mode has no effect on a point node, which goes on reporting Gouraud.
  moved.SetShadeMode(gfx::ShadeMode::Flat);
  EXPECT_EQ(moved.GetShadeMode(), gfx::ShadeMode::Gouraud);
  EXPECT_EQ(moved.GetFillMode(), gfx::FillMode::Solid);
}

TEST(PointNodeTest, SphereIsHalfThePointSize) {
  PointNode post;
  EXPECT_TRUE(SpheresOf(post).Empty());
  post.SetPointSize(2.3f);
  EXPECT_EQ(post.GetPointSize(), 2.3f);
  post.AddPoint(Vec3{-39.0f, -13.2f, 0.0f});
  const SphereSet spheres = SpheresOf(post);
  ASSERT_EQ(spheres.Size(), 1u);
  // The radius is half the point size, 2.3 / 2 = 1.15, so the size used for drawing also sets the
  // size of the post as an obstacle.
  ExpectSphere(spheres[0], -39.0f, -13.2f, 1.15f);
}

TEST(PointNodeTest, DrawSetsThePointSizeBitsAndIssuesOnePoint) {
  RecordingScope scope;
  PointNode post;
  const float red[4] = {0.9f, 0.2f, 0.2f, 0.0f};
  post.SetColor(red);
  post.SetPointSize(2.3f);
  post.Draw(scope.context);
  EXPECT_TRUE(scope.Draws().empty());  // no point yet
  // The recording is cleared so that the full trace below holds the second Draw alone.
  scope.device->ClearCalls();

  post.AddPoint(Vec3{39.0f, -3.2f, 0.5f});
  post.Draw(scope.context);
  EXPECT_EQ(scope.Trace(), (std::vector<std::string>{"LAYOUT", "TEX 0 none", "STATE blend off", "STATE point size 2.3", "DRAW points 1"}));
  // The size itself, not just as printed.
  EXPECT_EQ(std::get<gfx::PointSize>(scope.device->calls[3].state).pixels, 2.3f);
  const auto draws = scope.Draws();
  ASSERT_EQ(draws.size(), 1u);
  const auto& v = draws[0].vertices;
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].x, 39.0f);
  EXPECT_EQ(v[0].y, -3.2f);
  EXPECT_EQ(v[0].z, 0.5f);
  EXPECT_EQ(v[0].color, 0x00E53333u);
  EXPECT_EQ(v[0].tu0, 0.0f);
  EXPECT_EQ(v[0].tv1, 0.0f);
}

TEST(SphereDrawTest, DrawsAWireframeDiscOfTheSphere) {
  RecordingScope scope;
  Sphere(Vec3{1.0f, 2.0f, 0.0f}, 0.5f).Draw(scope.context);
  const auto trace = scope.Trace();
  EXPECT_EQ(trace, (std::vector<std::string>{"LAYOUT", "TEX 0 none", "STATE blend off", "STATE shade gouraud", "STATE fill wireframe", "DRAW fan 100"}));
  const auto draws = scope.Draws();
  ASSERT_EQ(draws.size(), 1u);
  const auto& v = draws[0].vertices;
  // Vertex 1 is the top of the rim: 2 + 0.5 = 2.5.
  EXPECT_NEAR(v[1].y, 2.5f, kTolerance);
  // A rim vertex is read because vertex 0, the disc's centre, is white whatever the colour.
  EXPECT_EQ(v[2].color, 0x00E57F7Fu);
}

}  // namespace
