// Shape node family: defaults, device state order, the drawing sequence, modes and point editing.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "objects/recording_scope.h"
#include "scene/filled_shape_node.h"
#include "scene/sphere_set.h"

namespace {

using Trace = std::vector<std::string>;

// Smallest concrete kinds: Render issues one marker draw so its place in the sequence shows.
class PlainShape : public ShapeNode {
 public:
  void Render(gfx::DrawContext& context) override {
    // A count of 0 and a null vertex pointer make this a pure marker: the recording device writes
    // it down as "DRAW points 0".
    context.device.DrawPrimitives(gfx::Primitive::PointList, 0, nullptr);
  }
  void MoveTo(const Vec3&) override {}
};

// Differs from PlainShape in its base: FilledShapeNode stores a shade and a fill mode, so
// ApplyRenderStates adds two state calls to the sequence.
class FilledShape : public FilledShapeNode {
 public:
  void Render(gfx::DrawContext& context) override {
    context.device.DrawPrimitives(gfx::Primitive::PointList, 0, nullptr);
  }
  void MoveTo(const Vec3&) override {}
};

// Exact float comparison works here because the expected values are the same literals as the
// defaults, with no arithmetic in between.
TEST(ShapeNodeTest, FreshNodeHasTheDefaults) {
  FilledShape node;
  EXPECT_TRUE(node.IsVisible());
  EXPECT_FALSE(node.AreSpheresShown());
  const float* c = node.GetColor();
  EXPECT_EQ(c[0], 0.3f);
  EXPECT_EQ(c[1], 0.2f);
  EXPECT_EQ(c[2], 0.2f);
  EXPECT_EQ(c[3], 0.0f);
  // -1 stands for no picture; the NoIndex case below shows that such a node binds no texture even
  // when texturing is enabled.
  EXPECT_EQ(node.GetTextureIndex(), -1);
  EXPECT_FALSE(node.IsTextured());
  EXPECT_FALSE(node.IsAlphaBlended());
  EXPECT_EQ(node.GetShadeMode(), gfx::ShadeMode::Gouraud);
  EXPECT_EQ(node.GetFillMode(), gfx::FillMode::Solid);
  EXPECT_EQ(node.PointCount(), 0);
}

// The setters can be called on a shape of either kind, so a caller need not know which modes it
// has. A kind without the mode drops the value, and its getter goes on reporting the default.
TEST(ShapeNodeTest, KindsWithoutAModeIgnoreItsSetterAndReportTheSharedDefault) {
  PlainShape plain;
  plain.SetShadeMode(gfx::ShadeMode::Flat);
  plain.SetFillMode(gfx::FillMode::Wireframe);
  plain.SetPointSize(5.0f);
  EXPECT_EQ(plain.GetShadeMode(), gfx::ShadeMode::Gouraud);
  EXPECT_EQ(plain.GetFillMode(), gfx::FillMode::Solid);
  EXPECT_EQ(plain.GetPointSize(), 0.0f);

  // Here the same setters do take effect, because the filled kind holds modes of its own.
  FilledShape filled;
  filled.SetShadeMode(gfx::ShadeMode::Flat);
  filled.SetFillMode(gfx::FillMode::Wireframe);
  EXPECT_EQ(filled.GetShadeMode(), gfx::ShadeMode::Flat);
  EXPECT_EQ(filled.GetFillMode(), gfx::FillMode::Wireframe);
  // The shared constants stay untouched for everyone else.
  EXPECT_EQ(plain.GetShadeMode(), gfx::ShadeMode::Gouraud);
}

// One node setup and the full device trace it must give. The index is set even when textured is
// false, so a case can pair a usable index with texturing switched off.
struct StateCase {
  const char* name;
  bool textured;
  bool alphaBlend;
  int index;
  // Compared as a whole, so an extra, missing or reordered device call fails the case.
  Trace expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class ApplyRenderStatesTest : public ::testing::TestWithParam<StateCase> {};

// The order is checked through the recorded trace: vertex layout first, then texture, blending,
// shade and fill.
TEST_P(ApplyRenderStatesTest, SetsFormatTextureBlendingShadeAndFillInThatOrder) {
  const StateCase& c = GetParam();
  // The first argument gives the scope a texture set; the list names the picture that fails to
  // load, which the FailedPicture case asks for with index 9.
  RecordingScope scope(true, {"tex9"});
  FilledShape node;
  // Flat and wireframe both differ from the defaults, so the trace shows that the node's own modes
  // reach the device.
  node.SetShadeMode(gfx::ShadeMode::Flat);
  node.SetFillMode(gfx::FillMode::Wireframe);
  // There is no call for the false case: a fresh node starts with texturing and blending off.
  if (c.textured) node.EnableTexture();
  if (c.alphaBlend) node.EnableAlphaBlend();
  node.SetTextureIndex(c.index);
  node.ApplyRenderStates(scope.context);
  EXPECT_EQ(scope.Trace(), c.expected);
}

// Blending depends on the texture as well as on its flag. Index 5 with both flags gives the two
// texture operations, the bind and the blend factors. Index 16 without the blend flag gives "blend
// off" and no factors. Indexes 20 and -1 select no picture, so blending goes off although its flag
// is on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyRenderStatesTest,
    ::testing::Values(
        StateCase{"TexturedBlended", true, true, 5,
                  {"LAYOUT", "TEXOP 0 colour select", "TEXOP 0 alpha select", "TEX 0 tex5", "STATE blend on", "STATE src src-alpha", "STATE dest inv-src-alpha", "STATE shade flat", "STATE fill wireframe"}},
        StateCase{"TexturedOpaque", true, false, 16,
                  {"LAYOUT", "TEXOP 0 colour select", "TEXOP 0 alpha select", "TEX 0 tex16", "STATE blend off", "STATE shade flat", "STATE fill wireframe"}},
        StateCase{"IndexPastTheSet", true, true, 20, {"LAYOUT", "TEX 0 none", "STATE blend off", "STATE shade flat", "STATE fill wireframe"}},
        StateCase{"NoIndex", true, true, -1, {"LAYOUT", "TEX 0 none", "STATE blend off", "STATE shade flat", "STATE fill wireframe"}},
        StateCase{"UntexturedIsNeverBlended", false, true, 5, {"LAYOUT", "TEX 0 none", "STATE blend off", "STATE shade flat", "STATE fill wireframe"}},
        // A picture that failed to load leaves no earlier picture bound, and the node keeps its blending.
        StateCase{"FailedPicture", true, true, 9, {"LAYOUT", "TEX 0 none", "STATE blend on", "STATE src src-alpha", "STATE dest inv-src-alpha", "STATE shade flat", "STATE fill wireframe"}}),
    [](const ::testing::TestParamInfo<StateCase>& param) { return std::string(param.param.name); });

// The node asks for picture 0 while the scope has no texture set, so it must bind none instead of
// looking the picture up. The trace stops after blending because PlainShape has no shade or fill
// mode to send.
TEST(ShapeNodeTest, UntexturedWithoutATextureSetStillSetsItsState) {
  RecordingScope scope(false);
  PlainShape node;
  node.EnableTexture();
  node.SetTextureIndex(0);
  node.ApplyRenderStates(scope.context);
  EXPECT_EQ(scope.Trace(), (Trace{"LAYOUT", "TEX 0 none", "STATE blend off"}));
}

TEST(ShapeNodeTest, DrawAppliesStatesThenRendersThenShowsSpheres) {
  RecordingScope scope;
  FilledShape node;
  node.AddPoint(Vec3{1.0f, 1.0f, 0.0f});
  node.Draw(scope.context);
  EXPECT_EQ(scope.Trace(), (Trace{"LAYOUT", "TEX 0 none", "STATE blend off", "STATE shade gouraud", "STATE fill solid", "DRAW points 0"}));

  // Clearing the calls makes the second trace start at index 0, so the positions below count from
  // the start of the second Draw.
  scope.device->ClearCalls();
  node.ShowSpheres();
  node.Draw(scope.context);
  const Trace trace = scope.Trace();
  // After the node's own draw comes the wireframe disc of its one default sphere.
  ASSERT_EQ(trace.size(), 12u);
  // Entries 0 to 5 repeat the six calls of the first Draw, ending with the marker; entries 6 to 11
  // belong to the sphere.
  EXPECT_EQ(trace[5], "DRAW points 0");
  EXPECT_EQ(trace[9], "STATE shade gouraud");
  // The node itself is solid, so wireframe here shows that the disc is drawn with its own fill
  // mode.
  EXPECT_EQ(trace[10], "STATE fill wireframe");
  EXPECT_EQ(trace[11], "DRAW fan 100");
}

// Texture, index and spheres are set up first, so that a visible node would have plenty to send.
// Hiding must stop Draw before the states are applied, not merely skip Render.
TEST(ShapeNodeTest, HiddenNodeMakesNoDeviceCallEvenWithSpheresShown) {
  RecordingScope scope;
  FilledShape node;
  node.AddPoint(Vec3{1.0f, 1.0f, 0.0f});
  node.EnableTexture();
  node.SetTextureIndex(3);
  node.ShowSpheres();
  node.Hide();
  node.Draw(scope.context);
  EXPECT_TRUE(scope.device->calls.empty());
  // Showing the same node again gives calls, which proves that the empty trace came from Hide and
  // not from the setup.
  node.Show();
  node.Draw(scope.context);
  EXPECT_FALSE(scope.device->calls.empty());
}

// The first call finds no point and appends one. The later call finds three and overwrites index
// 0, leaving the count and the other two points as they were.
TEST(ShapeNodeTest, SetStartAppendsOnAnEmptyNodeAndOtherwiseReplacesPointZero) {
  PlainShape node;
  node.SetStart(Vec3{1.0f, 2.0f, 3.0f});
  ASSERT_EQ(node.PointCount(), 1);
  node.AddPoint(Vec3{4.0f, 5.0f, 6.0f});
  node.AddPoint(Vec3{7.0f, 8.0f, 9.0f});
  node.SetStart(Vec3{-1.0f, -2.0f, -3.0f});
  ASSERT_EQ(node.PointCount(), 3);
  EXPECT_EQ(*node.GetPoint(0), (Vec3{-1.0f, -2.0f, -3.0f}));
  EXPECT_EQ(*node.GetPoint(1), (Vec3{4.0f, 5.0f, 6.0f}));
  EXPECT_EQ(*node.GetPoint(2), (Vec3{7.0f, 8.0f, 9.0f}));
}

// With two points, writing index 5 lands on index 1 and appends nothing. A negative index also
// falls back to the last point, not to the first.
TEST(ShapeNodeTest, OutOfRangeIndexesFallBackToTheLastPoint) {
  PlainShape node;
  node.AddPoint(Vec3{0.0f, 0.0f, 0.0f});
  node.AddPoint(Vec3{1.0f, 1.0f, 1.0f});
  node.SetPoint(5, Vec3{9.0f, 9.0f, 9.0f});
  EXPECT_EQ(node.PointCount(), 2);
  EXPECT_EQ(*node.GetPoint(1), (Vec3{9.0f, 9.0f, 9.0f}));
  EXPECT_EQ(node.GetPoint(-1), node.GetPoint(1));
  EXPECT_EQ(*node.GetPoint(0), (Vec3{0.0f, 0.0f, 0.0f}));
}

// The steps build on one another: the centre is taken before the move, the outline after it, so
// the sphere must follow the moved points.
TEST(ShapeNodeTest, CentreVelocityAndDefaultOutline) {
  PlainShape node;
  node.AddPoint(Vec3{0.0f, 0.0f, 0.0f});
  node.AddPoint(Vec3{2.0f, 4.0f, 6.0f});
  Vec3 centre;
  node.GetCentre(centre);
  EXPECT_EQ(centre, (Vec3{1.0f, 2.0f, 3.0f}));

  node.SetVelocity(Vec3{1.0f, -1.0f, 0.5f});
  // One call adds the velocity once to both points: (2, 4, 6) plus (1, -1, 0.5) gives (3, 3, 6.5).
  node.ApplyVelocity();
  EXPECT_EQ(*node.GetPoint(0), (Vec3{1.0f, -1.0f, 0.5f}));
  EXPECT_EQ(*node.GetPoint(1), (Vec3{3.0f, 3.0f, 6.5f}));

  // Radius reaches the farthest point (in three dimensions); the centre drops to z 0.
  SphereSet spheres;
  // After the move the centre is (2, 1, 3.5), and the point (3, 3, 6.5) lies (1, 2, 3) from it,
  // which gives the square root of 14, about 3.74. That distance includes z, so it is measured
  // before the centre is flattened.
  node.GetSpheres(spheres);
  ASSERT_EQ(spheres.Size(), 1u);
  EXPECT_EQ(spheres[0].centre, (Vec3{2.0f, 1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(spheres[0].radius, std::sqrt(1.0f + 4.0f + 9.0f));
}

// The distance from the centre to the points is 0 here, so the radius comes from the lower limit
// of 0.1. Without it, two such spheres on the same spot could not touch, since contact needs a gap
// strictly below the sum of the radii.
TEST(ShapeNodeTest, CoincidentPointsGiveTheMinimumRadius) {
  PlainShape node;
  for (int i = 0; i < 3; ++i) node.AddPoint(Vec3{3.0f, -2.0f, 7.0f});
  SphereSet spheres;
  node.GetSpheres(spheres);
  ASSERT_EQ(spheres.Size(), 1u);
  EXPECT_EQ(spheres[0].centre, (Vec3{3.0f, -2.0f, 0.0f}));
  EXPECT_FLOAT_EQ(spheres[0].radius, 0.1f);
}

TEST(ShapeNodeTest, IsOutsideCountsTheBorderAsInside) {
  struct Case {
    Vec3 point;
    bool outside;
  };
  // The box runs from -1 to 1 on both axes. The first point sits exactly on a corner and counts as
  // inside, the second shows that z is ignored, and the other four step just past one side each.
  const Case cases[] = {
      {{1.0f, -1.0f, 0.0f}, false}, {{-1.0f, 1.0f, 5.0f}, false}, {{1.001f, 0.0f, 0.0f}, true},
      {{-1.001f, 0.0f, 0.0f}, true}, {{0.0f, 1.001f, 0.0f}, true}, {{0.0f, -1.001f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    PlainShape node;
    node.AddPoint(c.point);
    // Far outside the box, so the two inside cases would fail if this point were consulted.
    node.AddPoint(Vec3{100.0f, 100.0f, 0.0f});  // only point 0 counts
    EXPECT_EQ(node.IsOutside(-1.0f, -1.0f, 1.0f, 1.0f), c.outside) << c.point.x << ", " << c.point.y;
  }
}

TEST(ShapeNodeTest, PointOperationsAreSafeWithoutPoints) {
  PlainShape node;
  // An empty node has no last point to fall back to, so the result is an empty optional.
  EXPECT_EQ(node.GetPoint(0), std::nullopt);
  // Unlike SetStart, SetPoint does not append to an empty node; the value is dropped.
  node.SetPoint(0, Vec3{1.0f, 1.0f, 1.0f});
  EXPECT_EQ(node.PointCount(), 0);
  // Starts away from zero to prove that GetCentre writes the origin and does not just leave its
  // argument alone.
  Vec3 centre{5.0f, 5.0f, 5.0f};
  node.GetCentre(centre);
  EXPECT_EQ(centre, (Vec3{0.0f, 0.0f, 0.0f}));
  SphereSet spheres;
  node.GetSpheres(spheres);
  EXPECT_TRUE(spheres.Empty());
  // With no point 0 to test, the node counts as not outside.
  EXPECT_FALSE(node.IsOutside(-1.0f, -1.0f, 1.0f, 1.0f));
  // There is nothing to compare afterwards; the test passes if the call returns normally.
  node.ApplyVelocity();
}

}  // namespace
