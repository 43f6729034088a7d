// Checks the shipped pictures through our PNG decoder: size and proportions, alpha, and the geometry the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/png/png_decoder.h"
#include "gfx/rgba_image.h"

namespace {

// Loads the game's shipped pictures through the PNG decoder and checks them by pixel statistics
// and by sampling chosen points. The texture table feeds one parameterised test for shape, density
// and alpha, while the later tests look at what single pictures show. Load reports a decoding
// failure but still returns an image, so tests assert a size before they read pixels. Most
// positions are given in field units through UnitPicture, so the checks hold at whatever
// resolution a picture is drawn.
constexpr double kPi = 3.14159265358979323846;

std::string AssetPath(const std::string& name) { return std::string(GB_ASSETS_DIR) + "/" + name; }

// ADD_FAILURE doesn't end the test, so the caller goes on with whatever the image holds and has to
// check its size before indexing into it.
RgbaImage Load(const std::string& name) {
  RgbaImage image;
  std::string error;
  if (!platform::DecodePngFile(AssetPath(name), image, error)) ADD_FAILURE() << name << ": " << error;
  return image;
}

struct Rgba {
  int r = 0;
  int g = 0;
  int b = 0;
  int a = 0;

  int Min() const { return std::min({r, g, b}); }
  int Max() const { return std::max({r, g, b}); }
  double Luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

// Reads four bytes per pixel, row after row from the top. With a width of 10, pixel (3, 2) starts
// at (2 * 10 + 3) * 4 = 92. Nothing is range-checked here, so x and y must lie inside the picture.
Rgba At(const RgbaImage& image, int x, int y) {
  const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

// A picture measured in field units: (0, 0) is its top-left corner, y runs down the picture.
struct UnitPicture {
  // Held by reference: the image has to outlive this view of it.
  const RgbaImage& image;
  double widthUnits;
  double heightUnits;

  Rgba At(double x, double y) const {
    // Truncation picks the pixel that covers the point, and the clamp keeps the far edge inside.
    // On an 88-unit picture 1760 pixels wide, x = 44 gives pixel 880, and x = 88 gives 1760,
    // pulled back to 1759. The width must be at least 1, or the clamp's bounds would cross.
    const int px = std::clamp(static_cast<int>(x / widthUnits * image.width), 0, image.width - 1);
    const int py = std::clamp(static_cast<int>(y / heightUnits * image.height), 0, image.height - 1);
    // The leading :: is needed because this member hides the free function of the same name.
    return ::At(image, px, py);
  }
};

enum class Alpha {
  kOpaque,             // every pixel fully opaque
  kClearBorder,        // nothing touches the picture's edge, something solid inside
  kCutOut,             // fully transparent and fully opaque parts
  kSeeThroughWash,     // translucent everywhere, mostly transparent
  kEmpty,              // nothing at all
};

// One expected picture: its size in field units, from which the aspect ratio follows, and the
// range of pixels per unit its width may have.
struct TextureCase {
  const char* file;
  double widthUnits;
  double heightUnits;
  double minPixelsPerUnit;
  double maxPixelsPerUnit;
  Alpha alpha;
};

const TextureCase kTextures[] = {
    {"Textures/transparent.png", 1, 1, 1, 64, Alpha::kEmpty},
    {"Textures/gbBumper.png", 5, 3.04, 48, 128, Alpha::kCutOut},
    {"Textures/gb.png", 5.628, 6, 48, 128, Alpha::kCutOut},
    {"Textures/gbRadar.png", 2.1, 0.68, 48, 128, Alpha::kCutOut},
    {"Textures/gbBomber.png", 10, 8.49, 48, 128, Alpha::kClearBorder},
    {"Textures/gbBomberShadow.png", 10, 8.49, 48, 128, Alpha::kSeeThroughWash},
    {"Textures/gbSplat.png", 4, 3.88, 48, 128, Alpha::kClearBorder},
    {"Textures/gbTrashed.png", 5.628, 6, 48, 128, Alpha::kCutOut},
    {"Textures/gbField.png", 88, 44, 16, 24, Alpha::kOpaque},
    {"Textures/gbLeft.png", 5.628, 6, 48, 128, Alpha::kCutOut},
    {"Textures/gbRight.png", 5.628, 6, 48, 128, Alpha::kCutOut},
    // a light's disc grows to a diameter of about one unit
    {"Textures/gbLightB.png", 1, 1, 64, 256, Alpha::kClearBorder},
    {"Textures/gbLightR.png", 1, 1, 64, 256, Alpha::kClearBorder},
    {"Textures/gbFlash.png", 100, 50, 16, 24, Alpha::kSeeThroughWash},
    {"Textures/gbPlayer1.png", 3, 2, 64, 512, Alpha::kClearBorder},
    {"Textures/gbPlayer2.png", 3, 2, 64, 512, Alpha::kClearBorder},
    {"Textures/gbGoal.png", 3, 2, 64, 512, Alpha::kClearBorder},
    {"Textures/gb2.png", 5.628, 6, 48, 128, Alpha::kCutOut},
    {"Textures/gbLeft2.png", 5.628, 6, 48, 128, Alpha::kCutOut},
    {"Textures/gbRight2.png", 5.628, 6, 48, 128, Alpha::kCutOut},
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a parameter
// instead of its raw bytes.
void PrintTo(const TextureCase& c, std::ostream* os) { *os << c.file; }

struct AlphaCounts {
  std::size_t clear = 0;
  std::size_t solid = 0;
  std::size_t clearBorder = 0;
  std::size_t border = 0;
  double sum = 0.0;  // of alpha, 0 to 1 per pixel
  int max = 0;
};

// Gathers in one pass the figures that ExpectAlpha judges. A corner pixel counts once in the
// border, since one condition covers all four edges.
AlphaCounts CountAlpha(const RgbaImage& image) {
  AlphaCounts counts;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int a = At(image, x, y).a;
      counts.clear += a == 0 ? 1u : 0u;
      counts.solid += a == 255 ? 1u : 0u;
      counts.sum += a / 255.0;
      counts.max = std::max(counts.max, a);
      if (x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1) {
        ++counts.border;
        // An alpha of up to 8 out of 255 still passes as clear, so a faint soft edge doesn't fail
        // the picture.
        counts.clearBorder += a <= 8 ? 1u : 0u;
      }
    }
  }
  return counts;
}

void ExpectAlpha(const RgbaImage& image, Alpha kind) {
  const AlphaCounts counts = CountAlpha(image);
  const double pixels = static_cast<double>(image.width) * image.height;
  switch (kind) {
    case Alpha::kOpaque:
      EXPECT_EQ(counts.solid, static_cast<std::size_t>(pixels));
      break;
    case Alpha::kClearBorder:
      EXPECT_EQ(counts.clearBorder, counts.border);
      // A blank picture would also have a clear border, so something nearly opaque must exist as
      // well.
      EXPECT_GT(counts.max, 200);
      break;
    case Alpha::kCutOut:
      EXPECT_GT(counts.clear, 0u);
      // More than a fifth of the pixels must be fully opaque, so a few stray solid pixels don't
      // make a cut-out.
      EXPECT_GT(static_cast<double>(counts.solid), 0.2 * pixels);
      break;
    case Alpha::kSeeThroughWash:
      EXPECT_LT(counts.max, 200);
      // The mean is taken over the whole picture, clear pixels included. The lower bound rejects a
      // wash too faint to matter, the upper one a wash that covers too heavily.
      EXPECT_GT(counts.sum / pixels, 0.05);
      EXPECT_LT(counts.sum / pixels, 0.6);
      break;
    case Alpha::kEmpty:
      EXPECT_EQ(counts.clear, static_cast<std::size_t>(pixels));
      break;
  }
}

class TextureFile : public ::testing::TestWithParam<TextureCase> {};

TEST_P(TextureFile, DecodesWithItsProportionsDensityAndAlpha) {
  const TextureCase& c = GetParam();
  const RgbaImage image = Load(c.file);
  ASSERT_GT(image.width, 0);
  // Must hold before any pixel is read: At computes its index from width and height alone.
  ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  EXPECT_LE(std::max(image.width, image.height), 4096);

  const double expectedAspect = c.widthUnits / c.heightUnits;
  const double aspect = static_cast<double>(image.width) / image.height;
  // Allows half a percent plus one pixel of rounding in the height. For a 2:1 picture 1000 pixels
  // high that is 2 * (0.005 + 0.001) = 0.012 either way.
  EXPECT_NEAR(aspect, expectedAspect, expectedAspect * (0.005 + 1.0 / image.height));
  // Measured on the width only; the aspect check above ties the height to it.
  const double density = image.width / c.widthUnits;
  EXPECT_GE(density, c.minPixelsPerUnit);
  EXPECT_LE(density, c.maxPixelsPerUnit);
  ExpectAlpha(image, c.alpha);
}

INSTANTIATE_TEST_SUITE_P(AllSeventeen, TextureFile, ::testing::ValuesIn(kTextures),
                         [](const ::testing::TestParamInfo<TextureCase>& texture) {
                           // Test names may not contain slashes or dots, so folder and extension
                           // are cut: "Textures/gbBumper.png" becomes "gbBumper". Two files that
                           // differ only in their extension would collide.
                           std::string name = texture.param.file;
                           name = name.substr(name.find('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

// Green has to lead both other channels by more than 20, which accepts light and dark grass alike.
bool IsTurf(const Rgba& p) { return p.g > p.r + 20 && p.g > p.b + 20; }
// White to light grey: even the weakest channel is above 150 and the channels lie within 60 of
// each other. (200, 210, 190) passes, (250, 200, 160) doesn't, as its spread is 90.
bool IsBrightNeutral(const Rgba& p) { return p.Min() > 150 && p.Max() - p.Min() < 60; }
bool IsGoalBack(const Rgba& p) { return p.r > 200 && p.g > 150 && p.b < 100; }
bool IsPostRed(const Rgba& p) { return p.r > 150 && p.g < 100 && p.b < 100; }

// The field's markings must sit where the ball bounces and scores; each check is made at both ends.
TEST(FieldPicture, MarkingsSitWhereTheMatchPutsThem) {
  const RgbaImage image = Load("Textures/gbField.png");
  ASSERT_GT(image.width, 0);
  const UnitPicture field{image, 88, 44};
  const double centreY = 22.0;
  for (const bool rightEnd : {false, true}) {
    SCOPED_TRACE(rightEnd ? "right end" : "left end");
    // Mirrors x for the right end, so one set of distances serves both: 0.15 stays 0.15 on the
    // left and becomes 87.85 on the right.
    auto fromEnd = [rightEnd](double x) { return rightEnd ? 88.0 - x : x; };
    // The goal's back, where a goal counts, spans the 9-unit mouth and no more.
    for (double y = centreY - 4.3; y <= centreY + 4.3; y += 0.5) EXPECT_TRUE(IsGoalBack(field.At(fromEnd(0.15), y))) << y;
    // The mouth reaches 4.5 units either side of the centre, so 4.9 lies just past it; 5 and 39
    // are far along the wall.
    for (const double y : {centreY - 4.9, centreY + 4.9, 5.0, 39.0}) EXPECT_FALSE(IsGoalBack(field.At(fromEnd(0.15), y))) << y;
    // Just inside the goal line is turf from wall to wall; just behind it, outside the mouth, the wall.
    for (const double y : {2.0, 9.0, 14.0, 19.0, 22.0, 25.0, 30.0, 35.0, 42.0}) {
      EXPECT_TRUE(IsTurf(field.At(fromEnd(4.65), y))) << y;
    }
    // 16.8 and 27.2 sit just outside the mouth, which runs from 17.5 to 26.5. Together with the
    // turf check at 4.65 this pins the wall's face between 4.3 and 4.65 units from the end.
    for (const double y : {1.0, 9.0, 16.8, 27.2, 35.0, 43.0}) EXPECT_TRUE(IsBrightNeutral(field.At(fromEnd(4.3), y))) << y;
    // The game's red post points stand 5 in from the end, 5 either side of the centre line.
    EXPECT_TRUE(IsPostRed(field.At(fromEnd(5.0), centreY - 5.0)));
    EXPECT_TRUE(IsPostRed(field.At(fromEnd(5.0), centreY + 5.0)));
  }
  // Halfway line and centre circle.
  for (const double y : {3.0, 10.0, 34.0, 41.0}) EXPECT_GT(field.At(44.0, y).Min(), 200) << y;
  // Only 1.5 units beside the halfway line there must be grass again, which limits how wide the
  // line may be.
  EXPECT_TRUE(IsTurf(field.At(42.5, 3.0)));
  const double r = 7.0;
  for (const double angle : {0.0, 0.25 * kPi, 0.75 * kPi, 1.25 * kPi}) {
    EXPECT_GT(field.At(44.0 + r * std::cos(angle), centreY + r * std::sin(angle)).Min(), 200) << angle;
  }
  // This point is 3.5 units off in both directions, about 4.95 from the centre and so well within
  // the circle: a filled disc would fail here.
  EXPECT_TRUE(IsTurf(field.At(44.0 + 0.5 * r, centreY + 0.5 * r)));
}

// Share of the solid pixels whose mirror image across the line through the centre at `degrees`
// (counter-clockwise from +x, with +y up the picture) is solid too.
double MirrorMatch(const RgbaImage& image, double degrees) {
  // The centre lies between the outermost pixel centres, so mirroring maps the pixel grid onto
  // itself: at 0 degrees, row y lands exactly on row height - 1 - y.
  const double cx = (image.width - 1) / 2.0;
  const double cy = (image.height - 1) / 2.0;
  const double ux = std::cos(degrees * kPi / 180.0);
  const double uy = std::sin(degrees * kPi / 180.0);
  std::size_t solid = 0;
  std::size_t matched = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (At(image, x, y).a < 128) continue;
      ++solid;
      const double dx = x - cx;
      const double dy = cy - y;
      const double along = dx * ux + dy * uy;
      // Reflection of d across the unit vector u is 2(d·u)u - d. The y line below subtracts its
      // result from cy because dy was measured upwards while rows count downwards.
      const int mx = static_cast<int>(std::lround(cx + 2.0 * along * ux - dx));
      const int my = static_cast<int>(std::lround(cy - (2.0 * along * uy - dy)));
      // A mirror point that falls off the picture counts as unmatched, so a shape pushed against
      // an edge lowers the share.
      if (mx >= 0 && my >= 0 && mx < image.width && my < image.height && At(image, mx, my).a >= 128) ++matched;
    }
  }
  return solid > 0 ? static_cast<double>(matched) / static_cast<double>(solid) : 0.0;
}

// The game flies the plane 36 degrees counter-clockwise from the picture's +x axis.
TEST(BomberPicture, NosePointsThirtySixDegreesUpFromTheRight) {
  const RgbaImage image = Load("Textures/gbBomber.png");
  ASSERT_GT(image.width, 0);
  EXPECT_GT(MirrorMatch(image, 36.0), 0.95);
  // Twenty degrees to either side the match must drop clearly; a round blob would score high at
  // every angle and prove nothing about the heading.
  EXPECT_LT(MirrorMatch(image, 56.0), 0.85);
  EXPECT_LT(MirrorMatch(image, 16.0), 0.85);

  // The cockpit glazing (bright cyan) lies ahead of the centre along the flight line, so that end is the nose.
  const UnitPicture plane{image, 10, 8.49};
  double along = 0.0;
  std::size_t glass = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba p = At(image, x, y);
      // Keeps only nearly opaque pixels with strong blue and green and restrained red; the red
      // limit shuts out white highlights.
      if (p.a < 200 || p.b < 200 || p.g < 170 || p.r > 170) continue;
      // The pixel's centre in units from the picture's middle: 5 and 4.245 are half of 10 and
      // 8.49, and uy is flipped to point up.
      const double ux = (x + 0.5) / image.width * plane.widthUnits - 5.0;
      const double uy = 4.245 - (y + 0.5) / image.height * plane.heightUnits;
      // Projection onto the flight direction: positive towards the nose, negative towards the
      // tail. Mirror symmetry alone can't tell the two ends apart, but the sign of this mean does.
      along += ux * std::cos(36.0 * kPi / 180.0) + uy * std::sin(36.0 * kPi / 180.0);
      ++glass;
    }
  }
  ASSERT_GT(glass, 0u);
  EXPECT_GT(along / static_cast<double>(glass), 1.5);
}

TEST(BomberPicture, ShadowIsThePlanesSilhouetteDarkAndHalfTransparent) {
  const RgbaImage plane = Load("Textures/gbBomber.png");
  const RgbaImage shadow = Load("Textures/gbBomberShadow.png");
  ASSERT_EQ(plane.width, shadow.width);
  ASSERT_EQ(plane.height, shadow.height);
  std::size_t both = 0;
  std::size_t either = 0;
  int maxAlpha = 0;
  for (int y = 0; y < plane.height; ++y) {
    for (int x = 0; x < plane.width; ++x) {
      const Rgba s = At(shadow, x, y);
      const bool inPlane = At(plane, x, y).a >= 128;
      // The shadow counts from alpha 64, half the plane's 128, because it is itself only about
      // half opaque.
      const bool inShadow = s.a >= 64;
      both += inPlane && inShadow ? 1u : 0u;
      either += inPlane || inShadow ? 1u : 0u;
      maxAlpha = std::max(maxAlpha, s.a);
      // Colour matters only where the shadow is visible, so fully transparent pixels may hold
      // anything.
      if (s.a > 0) {
        EXPECT_LT(s.Max(), 40) << x << "," << y;
      }
    }
  }
  // Overlap divided by union: a shadow that is shifted, too large or too small lowers it,
  // whichever picture sticks out.
  EXPECT_GT(static_cast<double>(both) / static_cast<double>(either), 0.9);
  EXPECT_GT(maxAlpha, 100);
  EXPECT_LT(maxAlpha, 160);
}

// Covers columns fromX up to but not including toX. Each pixel is weighted by its alpha yet counts
// fully in the divisor, so transparent parts act as black.
double MeanLuminance(const RgbaImage& image, int fromX, int toX) {
  double sum = 0.0;
  std::size_t count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = fromX; x < toX; ++x) {
      const Rgba p = At(image, x, y);
      sum += p.Luminance() * p.a / 255.0;
      ++count;
    }
  }
  return count > 0 ? sum / static_cast<double>(count) : 0.0;
}

// Turning shows on the side the robot turns to; the wreck is burnt dark.
TEST(RobotPictures, TurnCuesSitOnTheirSideAndTheWreckIsDark) {
  const RgbaImage rest = Load("Textures/gb.png");
  const RgbaImage left = Load("Textures/gbLeft.png");
  const RgbaImage right = Load("Textures/gbRight.png");
  const RgbaImage trashed = Load("Textures/gbTrashed.png");
  ASSERT_GT(rest.width, 0);
  // Equal sizes make the halves, and the transparent share in the means, comparable between
  // pictures.
  for (const RgbaImage* other : {&left, &right, &trashed}) {
    ASSERT_EQ(other->width, rest.width);
    ASSERT_EQ(other->height, rest.height);
  }
  const int half = rest.width / 2;
  const double restLeft = MeanLuminance(rest, 0, half);
  const double restRight = MeanLuminance(rest, half, rest.width);
  // Compares gains over the resting robot, not raw brightness, so an uneven drawing doesn't
  // matter. If the left half gains 8 and the right half 4, 8 > 4 + 3 passes; a gain of 6 would
  // not.
  EXPECT_GT(MeanLuminance(left, 0, half) - restLeft, MeanLuminance(left, half, left.width) - restRight + 3.0);
  EXPECT_GT(MeanLuminance(right, half, right.width) - restRight, MeanLuminance(right, 0, half) - restLeft + 3.0);
  EXPECT_LT(MeanLuminance(trashed, 0, trashed.width), 0.6 * MeanLuminance(rest, 0, rest.width));
}

TEST(LightPictures, BlueAndRedGlowInsideTheirInscribedCircle) {
  struct Light {
    const char* file;
    bool blue;
  };
  for (const Light& light : {Light{"Textures/gbLightB.png", true}, Light{"Textures/gbLightR.png", false}}) {
    SCOPED_TRACE(light.file);
    const RgbaImage image = Load(light.file);
    ASSERT_GT(image.width, 0);
    const UnitPicture disc{image, 1, 1};
    // The corner points are about 0.68 units from the centre, well outside the inscribed circle's
    // radius of 0.5.
    EXPECT_EQ(disc.At(0.02, 0.02).a, 0);
    EXPECT_EQ(disc.At(0.98, 0.98).a, 0);
    EXPECT_GT(disc.At(0.5, 0.5).a, 200);
    const Rgba ring = disc.At(0.5, 0.3);
    EXPECT_GT(ring.a, 100);
    // The sample 0.2 units above the centre is used for the colour, and the dominant channel must
    // lead by more than 60 there.
    EXPECT_GT(light.blue ? ring.b - ring.r : ring.r - ring.b, 60);
  }
}

// A banner grows to twelve times its size, so its lettering has to fill it.
TEST(BannerPictures, LetteringFillsMostOfTheBanner) {
  for (const char* file : {"Textures/gbGoal.png", "Textures/gbPlayer1.png", "Textures/gbPlayer2.png"}) {
    SCOPED_TRACE(file);
    const RgbaImage image = Load(file);
    ASSERT_GT(image.width, 0);
    // The bounds start inside out, so a banner without any opaque pixel gives a negative extent
    // and fails below.
    int left = image.width;
    int right = -1;
    int top = image.height;
    int bottom = -1;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        // Only practically opaque pixels count as lettering; a soft glow around it doesn't widen
        // the box.
        if (At(image, x, y).a < 250) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_GT(right - left, 0.75 * image.width);
    EXPECT_GT(bottom - top, 0.3 * image.height);
  }
  const RgbaImage one = Load("Textures/gbPlayer1.png");
  const RgbaImage two = Load("Textures/gbPlayer2.png");
  // Catches one player's banner having been saved under both names.
  EXPECT_NE(one.pixels, two.pixels);
}

TEST(SplatPicture, IsADarkScorchWithASolidCentre) {
  const RgbaImage image = Load("Textures/gbSplat.png");
  ASSERT_GT(image.width, 0);
  const UnitPicture splat{image, 4, 3.88};
  EXPECT_GT(splat.At(2.0, 1.94).a, 200);
  // The clear surroundings count as black in this mean, so the limit applies to the whole picture
  // and not to the scorch alone.
  EXPECT_LT(MeanLuminance(image, 0, image.width), 60.0);
}

// The logo is shown as a 24-bit bitmap: the file itself must be RGB without alpha.
TEST(LogoPicture, IsA138By31TwentyFourBitPicture) {
  std::ifstream file(AssetPath("logo.png"), std::ios::binary);
  // Enough for the 8-byte PNG signature, the IHDR chunk's length and type, and its width and
  // height; bit depth and colour type follow at offsets 24 and 25. They are read from the raw file
  // because the decoded image has four channels whatever was stored.
  std::vector<unsigned char> header(26);
  file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  // A missing file or one shorter than 26 bytes ends the test here, before the zero-filled header
  // is judged.
  ASSERT_TRUE(file.good());
  EXPECT_EQ(header[24], 8) << "bit depth";
  EXPECT_EQ(header[25], 2) << "colour type RGB";
  const RgbaImage image = Load("logo.png");
  EXPECT_EQ(image.width, 138);
  EXPECT_EQ(image.height, 31);
  ExpectAlpha(image, Alpha::kOpaque);
  double darkest = 255.0;
  double brightest = 0.0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      darkest = std::min(darkest, At(image, x, y).Luminance());
      brightest = std::max(brightest, At(image, x, y).Luminance());
    }
  }
  EXPECT_GT(brightest - darkest, 150) << "the lettering stands out";
}

TEST(IconPictures, AreSquareWithTransparentCorners) {
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const RgbaImage image = Load("icon-" + std::to_string(size) + ".png");
    // The exact size is asserted first, since the corner reads below index by it.
    ASSERT_EQ(image.width, size);
    ASSERT_EQ(image.height, size);
    EXPECT_EQ(At(image, 0, 0).a, 0);
    EXPECT_EQ(At(image, size - 1, size - 1).a, 0);
    EXPECT_EQ(At(image, size / 2, size / 2).a, 255);
  }
}

}  // namespace

// Player 2's robot is the same drawing in blue paint where player 1's is orange, look by look.
TEST(RobotPictures, Player2IsBlueWherePlayer1IsOrange) {
  const char* const looks[][2] = {{"Textures/gb.png", "Textures/gb2.png"},
                                  {"Textures/gbLeft.png", "Textures/gbLeft2.png"},
                                  {"Textures/gbRight.png", "Textures/gbRight2.png"}};
  for (const auto& look : looks) {
    const RgbaImage player1 = Load(look[0]);
    const RgbaImage player2 = Load(look[1]);
    // The hull's middle, clear of the treads at the sides, in each picture at its own size.
    const RgbaImage* pictures[] = {&player1, &player2};
    // Summed over the middle half in both directions, for a 400-pixel width columns 100 to 299. An
    // orange pixel (230, 130, 30) adds 200, a blue one (30, 90, 220) takes away 190. Only the sign
    // is tested, so the two pictures may differ in size.
    double redMinusBlue[2] = {0.0, 0.0};
    for (int i = 0; i < 2; ++i) {
      const RgbaImage& picture = *pictures[i];
      ASSERT_GT(picture.width, 0) << look[i];
      for (int y = picture.height / 4; y < picture.height * 3 / 4; ++y) {
        for (int x = picture.width / 4; x < picture.width * 3 / 4; ++x) {
          const Rgba p = At(picture, x, y);
          redMinusBlue[i] += p.r - p.b;
        }
      }
    }
    EXPECT_GT(redMinusBlue[0], 0.0) << look[0] << " is no longer orange";
    EXPECT_LT(redMinusBlue[1], 0.0) << look[1] << " is not blue";
  }
}
