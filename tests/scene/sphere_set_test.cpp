// Sphere contacts: strictness, the sentinel, tie order and transforms.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "scene/body.h"
#include "base/matrix_math.h"
#include "base/matrix_stack.h"
#include "scene/sphere_set.h"

namespace {

// Adds the spheres in the order listed. Tests rely on that order, because the position in a set
// decides which of two equally close spheres wins.
SphereSet SetOf(std::initializer_list<Sphere> spheres) {
  SphereSet set;
  for (const Sphere& s : spheres) set.Add(s);
  return set;
}

// The z of 3 is dropped to 0 while x, y and the radius pass through unchanged.
TEST(SphereTest, ConstructorPutsCentreOnThePlane) {
  Sphere s(Vec3{1.0f, 2.0f, 3.0f}, 4.0f);
  EXPECT_EQ(s.centre, (Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(s.radius, 4.0f);
}

TEST(SphereTest, IntersectsOnlyWhenStrictlyCloserThanTheRadii) {
  // Both radii are 1, so the limit is 2: a gap of exactly 2 does not touch, 1.999 does, and two
  // spheres on the same centre do.
  struct Case { float gap; bool touching; } cases[] = {{2.0f, false}, {1.999f, true}, {0.0f, true}, {3.0f, false}};
  for (const Case& c : cases) {
    Sphere a(Vec3{0, 0, 0}, 1.0f), b(Vec3{c.gap, 0, 0}, 1.0f);
    // Values that no case produces, so an output left unwritten would show.
    Vec3 delta{9, 9, 9};
    float distance = -1.0f;
    EXPECT_EQ(a.Intersects(b, delta, distance), c.touching) << c.gap;
    EXPECT_EQ(delta, (Vec3{c.gap, 0, 0}));  // written in every case
    EXPECT_FLOAT_EQ(distance, c.gap);
  }
}

// An empty side on either hand gives no contact. Unlike Sphere::Intersects, the set search then
// leaves delta as the caller had it and writes just the distance, as the sentinel.
TEST(SphereSetTest, EmptySetsFindNothingAndLeaveDeltaAlone) {
  const SphereSet empty;
  const SphereSet one = SetOf({Sphere(Vec3{0, 0, 0}, 1.0f)});
  // Pointers let the loop swap the roles of the two sets without copying them; the third pair
  // covers both sides empty.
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
  // Written as a number, not as kNoContact, so a change to the constant's value is noticed here.
  EXPECT_EQ(distance, 1.0e9f);
}

// Two sets that do touch, with the one contact the search must choose. The order within the
// vectors matters for ties.
struct ContactCase {
  const char* name;
  std::vector<Sphere> mine;
  std::vector<Sphere> theirs;
  Vec3 delta;      // from the chosen sphere of mine to the chosen sphere of theirs
  float distance;
};

class FindContactTest : public ::testing::TestWithParam<ContactCase> {};

// The direction is part of the result: delta points from this set to the other, so swapping the
// sets would flip its sign.
TEST_P(FindContactTest, ReportsTheClosestPairFromThisSetToTheOther) {
  const ContactCase& c = GetParam();
  SphereSet mine;
  for (const Sphere& s : c.mine) mine.Add(s);
  SphereSet theirs;
  for (const Sphere& s : c.theirs) theirs.Add(s);
  Vec3 delta{9, 9, 9};
  float distance = -1.0f;
  // Stops the case on a miss, since delta and distance would then hold no contact to compare.
  ASSERT_TRUE(mine.FindContact(theirs, delta, distance));
  EXPECT_EQ(delta, c.delta);
  EXPECT_FLOAT_EQ(distance, c.distance);
}

// In TheClosestPairWins the first spheres of both sets touch at 1.5, but the second ones are 1
// apart and win, so stopping at the first touching pair would fail. In the concentric case the
// distance is 0, below the radius sum of 1.5, and still counts as contact.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindContactTest,
    ::testing::Values(
        ContactCase{"ConcentricSpheresTouchWithZeroDelta", {Sphere(Vec3{2, 2, 0}, 1.0f)},
                    {Sphere(Vec3{2, 2, 0}, 0.5f)}, Vec3{0, 0, 0}, 0.0f},
        ContactCase{"TheClosestPairWins",
                    {Sphere(Vec3{0, 0, 0}, 1.0f), Sphere(Vec3{10, 0, 0}, 1.0f)},
                    {Sphere(Vec3{1.5f, 0, 0}, 1.0f), Sphere(Vec3{10, 1.0f, 0}, 1.0f)}, Vec3{0, 1.0f, 0}, 1.0f},
        // Every pair is exactly 1 apart: theirs[0] comes first, and of mine sphere 0 (delta +x) beats
        // sphere 1 (delta -x).
        ContactCase{"TiesGoToTheEarlierSphereOfOtherThenOfThisSet",
                    {Sphere(Vec3{0, 0, 0}, 1.0f), Sphere(Vec3{2, 0, 0}, 1.0f)},
                    {Sphere(Vec3{1, 0, 0}, 1.0f), Sphere(Vec3{0, 1, 0}, 1.0f)}, Vec3{1, 0, 0}, 1.0f}),
    [](const ::testing::TestParamInfo<ContactCase>& p) { return std::string(p.param.name); });

// Covers the overload that takes a single sphere. Both spheres are 1 away, with deltas of +1 and
// -1 on x, so the sign shows which one was chosen.
TEST(SphereSetTest, TiesAgainstOneSphereGoToTheEarlierSphereOfThisSet) {
  const SphereSet mine = SetOf({Sphere(Vec3{0, 0, 0}, 1.0f), Sphere(Vec3{2, 0, 0}, 1.0f)});
  Vec3 delta;
  float distance;
  ASSERT_TRUE(mine.FindContact(Sphere(Vec3{1, 0, 0}, 1.0f), delta, distance));
  EXPECT_EQ(delta, (Vec3{1, 0, 0}));
}

// Scale applies first, then rotation, then position: the centre (1, 0, 0) becomes (2, 0, 0), a
// quarter turn makes it (0, 2, 0), and the move puts it at (5, 7, 0). The radius doubles with the
// scale.
TEST(SphereSetTest, TransformFollowsBodyRotationAndScale) {
  Body body;
  body.SetPosition(5.0f, 5.0f, 0.0f);
  body.SetAngle(1.5707964f);
  body.SetScale(2.0f, 2.0f, 1.0f);
  MatrixStack stack;
  body.ApplyTransform(stack);
  SphereSet set = SetOf({Sphere(Vec3{1, 0, 0}, 1.0f)});
  set.Transform(stack.Top());
  // A tolerance is needed because the angle is a rounded quarter turn, whose cosine is not exactly
  // 0.
  EXPECT_NEAR(set[0].centre.x, 5.0f, 1e-5f);
  EXPECT_NEAR(set[0].centre.y, 7.0f, 1e-5f);
  EXPECT_NEAR(set[0].radius, 2.0f, 1e-5f);

  // A non-uniform scale takes the length of the x axis's image.
  Body squash;
  squash.SetScale(3.0f, 0.5f, 1.0f);
  MatrixStack plain;
  squash.ApplyTransform(plain);
  SphereSet other = SetOf({Sphere(Vec3{0, 0, 0}, 1.0f)});
  other.Transform(plain.Top());
  // The radius follows x alone: 3, not the 0.5 of the y axis or a mean of the two.
  EXPECT_FLOAT_EQ(other[0].radius, 3.0f);
}

// The transform as the two point transforms and a length, one float operation at a time.
Sphere TransformedByPoints(Sphere s, const Mat4& m) {
  // A point on the sphere's rim along +x. It must be built before the next line replaces the
  // centre, or it would mix moved and unmoved coordinates.
  Vec3 surface{s.centre.x + s.radius, s.centre.y, s.centre.z};
  s.centre = TransformPoint(s.centre, m);
  surface = TransformPoint(surface, m);
  // The new radius is the distance between the two transformed points, so it picks up whatever
  // scale the matrix has along x.
  s.radius = Length(s.centre - surface);
  return s;
}

void ExpectSameBits(float actual, float expected, const char* what) {
  // Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 count as different,
  // while a NaN matches another with the same bits.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
      << what << ": " << actual << " vs " << expected;
}

// Runs 200 random poses of nine spheres through SphereSet::Transform and through the plain
// reference above. Results must be identical, not just close, so even a reordering of the float
// arithmetic that rounds differently fails.
TEST(SphereSetTest, TransformGivesThePointTransformsToTheBit) {
  // A fixed seed makes the generator give the same numbers on each run, so a failure can be
  // repeated.
  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
  std::uniform_real_distribution<float> angle(-7.0f, 7.0f);
  std::uniform_real_distribution<float> scale(0.1f, 3.0f);
  for (int pose = 0; pose < 200; ++pose) {
    Body body;
    body.SetPosition(coordinate(random), coordinate(random), 0.0f);
    body.SetAngle(angle(random));
    body.SetScale(scale(random), scale(random), 1.0f);
    MatrixStack stack;
    body.ApplyTransform(stack);
    Mat4 m = stack.Top();
    // Hits poses 0, 10, 20 and so on, twenty of the 200. The change is made to a copy, after the
    // body has built its matrix.
    if (pose % 10 == 0) m.m[0][3] = 0.25f;  // now and then a matrix that is not affine
    SphereSet set;
    std::vector<Sphere> expected;
    for (int i = 0; i < 9; ++i) {
      const Sphere s(Vec3{coordinate(random), coordinate(random), 0.0f}, scale(random));
      set.Add(s);
      // The reference works on its own copy of the sphere, so it sees the same input that the set
      // received.
      expected.push_back(TransformedByPoints(s, m));
    }
    set.Transform(m);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ExpectSameBits(set[i].centre.x, expected[i].centre.x, "x");
      ExpectSameBits(set[i].centre.y, expected[i].centre.y, "y");
      ExpectSameBits(set[i].centre.z, expected[i].centre.z, "z");
      ExpectSameBits(set[i].radius, expected[i].radius, "radius");
    }
  }
}

// The contact rule over every pair, without any shortcut: the closest touching pair, ties to the
// earlier sphere of other, then of this set.
bool ClosestOfEveryPair(const SphereSet& mine, const SphereSet& other, Vec3& delta, float& distance) {
  // Starting from the sentinel lets the first touching pair win the comparison below, and leaves
  // the right distance behind when nothing touches.
  distance = SphereSet::kNoContact;
  bool found = false;
  // The loop order carries the tie rule: other is the outer loop and mine the inner one, and the
  // strict comparison keeps the first pair found at a given distance.
  for (std::size_t j = 0; j < other.Size(); ++j) {
    for (std::size_t i = 0; i < mine.Size(); ++i) {
      Vec3 d;
      float dist;
      // Intersects writes its outputs even on a miss, so they go to locals and reach the caller's
      // delta just for a new closest pair.
      if (mine[i].Intersects(other[j], d, dist) && dist < distance) {
        distance = dist;
        delta = d;
        found = true;
      }
    }
  }
  return found;
}

// Checks FindContact against the exhaustive search over 500 rounds of two searches each, including
// the choice among equally close pairs.
TEST(SphereSetTest, SetSearchFindsWhatEveryPairWouldFind) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> spread(-6.0f, 6.0f);
  std::uniform_real_distribution<float> radius(0.05f, 1.5f);
  // Starts at 1, so neither set is empty; empty sets have their own test above.
  std::uniform_int_distribution<int> size(1, 30);
  int contacts = 0;
  for (int round = 0; round < 500; ++round) {
    // Two clusters a random way apart, on a coarse grid so that ties come up.
    const Vec3 offset{spread(random), spread(random), 0.0f};
    SphereSet mine, other;
    // The size is drawn once, in the loop's initializer, and counted down. Drawing it in the
    // condition would give a new limit at each pass.
    for (int i = size(random); i > 0; --i) {
      // Rounding puts the centres on whole numbers from -6 to 6, so two spheres of a set often
      // share one and tie exactly.
      mine.Add(Sphere(Vec3{std::round(spread(random)), std::round(spread(random)), 0.0f}, radius(random)));
    }
    for (int i = size(random); i > 0; --i) {
      const Vec3 at{std::round(spread(random)) + offset.x, std::round(spread(random)) + offset.y, 0.0f};
      other.Add(Sphere(at, radius(random)));
    }
    // A second search after a move must not use the boxes of the first.
    for (int move = 0; move < 2; ++move) {
      Vec3 delta{}, expectedDelta{};
      float distance = 0.0f, expectedDistance = 0.0f;
      const bool expected = ClosestOfEveryPair(mine, other, expectedDelta, expectedDistance);
      ASSERT_EQ(mine.FindContact(other, delta, distance), expected) << "round " << round;
      // No tolerance: both searches must arrive at the very same float.
      EXPECT_EQ(distance, expectedDistance);
      // Without a contact the delta has no meaning, so it is compared just for hits.
      if (expected) {
        EXPECT_EQ(delta, expectedDelta) << "round " << round;
      }
      // Adds 1 for a hit and 0 for a miss, over 1000 searches in all.
      contacts += expected;
      Mat4 shift = Mat4::Identity();
      // Row 3 holds the translation, so this slides the other set along x by up to 6 either way
      // before the second search.
      shift.m[3][0] = spread(random);
      other.Transform(shift);
    }
  }
  // Together the two limits demand more than 200 hits and more than 100 misses out of the 1000
  // searches, so neither outcome goes untested.
  EXPECT_GT(contacts, 200);  // the rounds must exercise contacts, not only misses
  EXPECT_LT(contacts, 900);
}

// The appended spheres follow the existing one in their own order, giving x values 1, 2, 3. Ties
// depend on that order.
TEST(SphereSetTest, AppendKeepsOrder) {
  SphereSet a = SetOf({Sphere(Vec3{1, 0, 0}, 1.0f)});
  a.Append(SetOf({Sphere(Vec3{2, 0, 0}, 1.0f), Sphere(Vec3{3, 0, 0}, 1.0f)}));
  ASSERT_EQ(a.Size(), 3u);
  EXPECT_EQ(a[2].centre.x, 3.0f);
}

}  // namespace
