// Frames drawn from what changed since the last one: every frame of a sequence shows what drawing it
// anew shows, only the rectangles handed back change, and drawing on top or dropping a frame keeps that.
// The frame is what the sink has been given, as a window's texture holds it.
#include "platform/raster/incremental_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/raster/cpu_rasteriser.h"

namespace {

using platform::CpuPicture;
using platform::CpuRasteriser;
using platform::IncrementalFrame;
using platform::RasterTexture;
using platform::RasterVertex;

// Taller than two bands, so changes and drawings cross the rows where one band ends and the next begins.
constexpr int kWidth = 64;
constexpr int kHeight = 2 * IncrementalFrame::kBandRows + 37;
// Shaded, Dots and Sprite take their rows from this edge and not from fixed numbers, so they go on
// straddling it if kBandRows changes.
constexpr int kBandEdge = IncrementalFrame::kBandRows;
constexpr int kPictureWidth = 13;
constexpr int kPictureHeight = 9;

// A picture with every texel different, opaque or with transparent margins and faint to solid alphas.
std::vector<std::uint32_t> Texels(bool opaque, std::uint32_t flip) {
  std::vector<std::uint32_t> texels;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      // Of a picture that isn't opaque, columns 3 to 9 show, except in row 4, which is transparent
      // right across. That leaves margins on both sides and a gap in the middle for VisibleRuns to
      // leave out.
      const bool shows = opaque || (y != 4 && x >= 3 && x <= 9);
      // Column 3 of row 0 gets 40 + 51 = 91 and column 9 of row 8 gets 40 + 177 = 217, so the
      // visible texels are all partly transparent and have to be mixed with what lies below.
      const std::uint32_t alpha = opaque ? 255u : shows ? 40u + static_cast<std::uint32_t>(x * 17 + y * 3) % 216u : 0u;
      // Red reaches 12 * 19 = 228 and green 8 * 28 = 224, so neither spills into the channel above
      // it. A flip of 0x00FFFFFF inverts the three colours and leaves the top byte zero for the
      // alpha.
      const std::uint32_t colour = (static_cast<std::uint32_t>(x * 19) << 16 | static_cast<std::uint32_t>(y * 28) << 8 | 0x55u) ^ flip;
      texels.push_back(alpha << 24 | colour);
    }
  }
  return texels;
}

// The same texels as the rasteriser samples them and as the frame is handed them, in the picture a
// decoded file gives the devices.
struct Picture {
  // The members are initialised in the order they are declared, so texels is filled before the
  // body builds shared and runs from it.
  Picture(bool opaqueTexels, std::uint32_t flip) : texels(Texels(opaqueTexels, flip)), opaque(opaqueTexels) {
    shared = std::make_shared<const CpuPicture>(ArgbImage{kPictureWidth, kPictureHeight, texels});
    runs = platform::VisibleRuns(texels.data(), kPictureWidth, kPictureHeight);
  }
  // The result points into texels and runs, so it holds no longer than this Picture. An opaque
  // picture has no gaps to skip and passes null for its runs.
  RasterTexture Raster() const { return {texels.data(), kPictureWidth, kPictureHeight, opaque, opaque ? nullptr : runs.data()}; }

  std::vector<std::uint32_t> texels;
  bool opaque;
  std::vector<platform::TexelRun> runs;
  std::shared_ptr<const CpuPicture> shared;
};

enum class Kind { kTriangles, kLines, kDots };

// One drawing in a form that both Add and DrawAnew can replay. The picture is not owned and must
// outlive the shape; null means untextured, and lines and dots take no notice of it.
struct Shape {
  Kind kind;
  std::vector<RasterVertex> vertices;
  const Picture* picture;
  bool blend;
};

RasterVertex V(float x, float y, float u = 0, float v = 0) { return {x, y, 0, 255, 255, 255, 255, u, v}; }
RasterVertex Tinted(float x, float y, float r, float g, float b, float a) { return {x, y, 0, r, g, b, a, 0, 0}; }

// Two triangles that share the diagonal from the top left to the bottom right, written out as six
// vertices because triangles are read in threes.
Shape Quad(float left, float top, float right, float bottom, const Picture* picture, bool blend) {
  return {Kind::kTriangles,
          {V(left, top, 0, 0), V(right, top, 1, 0), V(right, bottom, 1, 1), V(left, top, 0, 0), V(right, bottom, 1, 1),
           V(left, bottom, 0, 1)},
          picture, blend};
}

// Every corner has its own colour and alpha, and the triangle reaches from 40 rows above the band
// edge to 44 below it, so the values in between have to run on smoothly from one band to the next.
Shape Shaded(float dx) {
  return {Kind::kTriangles,
          {Tinted(40 + dx, kBandEdge - 40, 255, 0, 0, 200), Tinted(62 + dx, kBandEdge + 30, 0, 255, 0, 90),
           Tinted(28 + dx, kBandEdge + 44, 0, 0, 255, 255)},
          nullptr, true};
}

Shape Line() {
  return {Kind::kLines, {Tinted(3, kHeight - 4, 255, 255, 0, 160), Tinted(60, 50.5f, 255, 255, 0, 160)}, nullptr, true};
}

Shape Dots(float dy) {
  std::vector<RasterVertex> dots;
  // With dy 0 the ten dots descend from about 9.5 rows above the band edge at x = 1.5 to about 7.5
  // rows below it at x = 58.2.
  for (float x = 1.5f; x < kWidth; x += 6.3f) dots.push_back(Tinted(x, kBandEdge - 10 + dy + x * 0.3f, 255, 0, 255, 120));
  return {Kind::kDots, dots, nullptr, true};
}

// A sprite whose top lies dy above the rows where the first band ends.
Shape Sprite(float x, float dy, const Picture* picture, bool blend) {
  // A dy of 4 leaves 4 of the 14 rows above the edge and 10 below it, while -20 starts the sprite
  // 20 rows below the edge.
  return Quad(x, kBandEdge - dy, x + 20, kBandEdge - dy + 14, picture, blend);
}

struct Frame {
  const char* name;
  std::uint32_t base;
  std::vector<Shape> shapes;
};

// Has to stay in step with DrawAnew: the tests compare the two pixel by pixel, so a shape must
// mean the same drawing in both.
void Add(IncrementalFrame& frame, const Shape& s) {
  switch (s.kind) {
    case Kind::kTriangles: frame.AddTriangles(s.vertices, s.picture != nullptr ? s.picture->shared : nullptr, s.blend); break;
    case Kind::kLines: frame.AddLines(s.vertices, s.blend); break;
    case Kind::kDots: frame.AddDots(s.vertices, s.blend); break;
  }
}

void DrawAnew(CpuRasteriser& raster, const Shape& s) {
  const RasterTexture texture = s.picture != nullptr ? s.picture->Raster() : RasterTexture{};
  const std::vector<RasterVertex>& v = s.vertices;
  switch (s.kind) {
    case Kind::kTriangles:
      // The vertex count must be a multiple of three, or the last step would read past the end.
      for (std::size_t i = 0; i < v.size(); i += 3) raster.FillTriangle({v[i], v[i + 1], v[i + 2]}, s.picture != nullptr ? &texture : nullptr, s.blend);
      break;
    // A line shape holds exactly two vertices; further ones would not be drawn here.
    case Kind::kLines: raster.DrawLine(v[0], v[1], s.blend); break;
    case Kind::kDots:
      for (const RasterVertex& dot : v) raster.DrawDot(dot, s.blend);
      break;
  }
}

// The reference picture: a new rasteriser knows nothing of earlier frames. The pixels are copied
// out because the rasteriser goes at the end of the call.
std::vector<std::uint32_t> Anew(std::uint32_t base, const std::vector<Shape>& shapes) {
  CpuRasteriser raster(kWidth, kHeight);
  raster.Clear(base);
  for (const Shape& s : shapes) DrawAnew(raster, s);
  return {raster.Pixels(), raster.Pixels() + kWidth * kHeight};
}


bool Inside(const std::vector<gfx::PixelRect>& rects, int x, int y) {
  for (const gfx::PixelRect& r : rects) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

// Within a test, shown is written by nothing but the sink in Finish and is not reset between
// frames. A change the frame fails to hand over therefore stays behind as an old pixel and shows
// up in the comparison.
class IncrementalFrameTest : public ::testing::Test {
 protected:
  const std::vector<gfx::PixelRect>& Draw(std::uint32_t base, const std::vector<Shape>& shapes) {
    frame.Clear(base);
    for (const Shape& s : shapes) Add(frame, s);
    return Finish();
  }
  // Copies what the frame hands over into shown, the sink's frame.
  const std::vector<gfx::PixelRect>& Finish() {
    return frame.Finish([this](const gfx::PixelRect& r, const std::uint32_t* pixels, int pitch) {
      // The assertion leaves just this lambda, so a rectangle that is empty or reaches outside the
      // frame is reported and not copied, which would write outside shown.
      ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= kWidth && r.bottom <= kHeight && r.left < r.right &&
                  r.top < r.bottom);
      for (int y = r.top; y < r.bottom; ++y) {
        // The pixels begin at the rectangle's own top left corner, not the frame's, and pitch
        // counts pixels, not bytes. For a rectangle with top 100, row 102 starts at 2 * pitch.
        std::copy_n(pixels + static_cast<std::ptrdiff_t>(y - r.top) * pitch, r.right - r.left,
                    shown.begin() + y * kWidth + r.left);
      }
    });
  }

  Picture field{true, 0};
  Picture otherField{true, 0x00FFFFFFu};
  Picture sprite{false, 0};
  IncrementalFrame frame{kWidth, kHeight};
  std::vector<std::uint32_t> shown = std::vector<std::uint32_t>(kWidth * kHeight, 0);
};

TEST_F(IncrementalFrameTest, EachFrameShowsWhatDrawingItAnewShowsAndChangesOnlyWhereItSays) {
  const auto background = [&](const Picture* p, float shift) {
    return Quad(shift, shift, kWidth + shift, kHeight + shift, p, false);
  };
  const std::uint32_t blue = 0xFF102030u;
  // The order matters: an entry is tested against the state its predecessor left, so one put in or
  // taken out also changes what the next entry tests.
  const Frame frames[] = {
      {"the first", blue, {background(&field, 0), Sprite(10, 4, &sprite, true), Shaded(0), Line(), Dots(0)}},
      {"the same again", blue, {background(&field, 0), Sprite(10, 4, &sprite, true), Shaded(0), Line(), Dots(0)}},
      {"a sprite a quarter pixel on", blue, {background(&field, 0), Sprite(13.25f, 3, &sprite, true), Shaded(0), Line(), Dots(0)}},
      {"a sprite more, drawn below", blue,
       {background(&field, 0), Sprite(30, -20, &sprite, true), Sprite(13.25f, 3, &sprite, true), Shaded(0), Line(), Dots(0)}},
      {"that one gone and another field picture", blue,
       {background(&otherField, 0), Sprite(13.25f, 3, &sprite, true), Shaded(0), Line(), Dots(0)}},
      {"another colour below", 0xFF404000u,
       {background(&otherField, 0), Sprite(13.25f, 3, &sprite, true), Shaded(0), Line(), Dots(0)}},
      {"the field a quarter pixel on", 0xFF404000u,
       {background(&otherField, 0.25f), Sprite(13.25f, 3, &sprite, true), Shaded(0), Line(), Dots(0)}},
      {"two drawings in the other order", 0xFF404000u,
       {background(&otherField, 0.25f), Shaded(0), Sprite(13.25f, 3, &sprite, true), Line(), Dots(0)}},
      {"the sprite unblended, the shading moved", 0xFF404000u,
       {background(&otherField, 0.25f), Shaded(-9.5f), Sprite(13.25f, 3, &sprite, false), Line(), Dots(0)}},
      {"the dots moved, the line gone", 0xFF404000u,
       {background(&otherField, 0.25f), Shaded(-9.5f), Sprite(13.25f, 3, &sprite, false), Dots(3)}},
      {"only the colour below", blue, {}},
  };
  // Starts as zeros like shown, so the first frame goes through the same check as the later ones.
  std::vector<std::uint32_t> before(kWidth * kHeight, 0);
  for (const Frame& f : frames) {
    const std::vector<gfx::PixelRect> changed = Draw(f.base, f.shapes);
    const std::vector<std::uint32_t> got = shown;
    EXPECT_EQ(got, Anew(f.base, f.shapes)) << f.name;
    int outsideChanged = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kWidth + x);
        // Counts pixels that changed without being announced. A rectangle that also takes in
        // unchanged pixels is allowed.
        outsideChanged += !Inside(changed, x, y) && got[i] != before[i] ? 1 : 0;
      }
    }
    EXPECT_EQ(outsideChanged, 0) << f.name << ": pixels changed outside the rectangles handed back";
    // No two rectangles may overlap, so no pixel is handed over twice in a frame.
    for (std::size_t a = 0; a < changed.size(); ++a) {
      for (std::size_t b = a + 1; b < changed.size(); ++b) EXPECT_FALSE(platform::Overlap(changed[a], changed[b])) << f.name;
    }
    before = got;
  }
}

TEST_F(IncrementalFrameTest, AnUnchangedFrameDrawsNothingAndAForgottenOneIsDrawnWhole) {
  const std::vector<Shape> shapes = {Quad(0, 0, kWidth, kHeight, &field, false), Sprite(10, 4, &sprite, true)};
  EXPECT_EQ(Draw(0xFF000000u, shapes).size(), 1u);
  EXPECT_TRUE(Finish().empty()) << "finished again with nothing drawn";
  EXPECT_TRUE(Draw(0xFF000000u, shapes).empty());
  // The same shapes would give no rectangles, as just seen; after this call they have to be handed
  // over whole again.
  frame.ForgetLastFrame();
  const std::vector<gfx::PixelRect> whole = Draw(0xFF000000u, shapes);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(platform::AreaOf(whole[0]), kWidth * kHeight);
  EXPECT_EQ(shown, Anew(0xFF000000u, shapes));
}

TEST_F(IncrementalFrameTest, DrawingAfterAFinishedFrameGoesOnTopAndCountsForTheNextFrame) {
  const Shape below = Quad(0, 0, kWidth, kHeight, &field, false);
  const Shape above = Sprite(20, 6, &sprite, true);
  Draw(0xFF000000u, {below});
  // Added without a Clear, so it joins the frame already finished and doesn't begin a new one.
  Add(frame, above);
  const std::vector<gfx::PixelRect> changed = Finish();
  EXPECT_EQ(shown, Anew(0xFF000000u, {below, above}));
  // Needed before the next check, which an empty list would pass without proving anything.
  ASSERT_FALSE(changed.empty());
  EXPECT_FALSE(Inside(changed, 5, 5)) << "only around what was drawn on top";
  EXPECT_TRUE(Draw(0xFF000000u, {below, above}).empty()) << "the frame held both drawings";
}

TEST_F(IncrementalFrameTest, AFrameClearedBeforeItWasFinishedNeverCounts) {
  const std::vector<Shape> finished = {Quad(0, 0, kWidth, kHeight, &field, false)};
  Draw(0xFF000000u, finished);
  // This frame is given other contents but not finished. The next one must be compared with the
  // last finished frame, and so finds nothing changed.
  frame.Clear(0xFF00FF00u);
  Add(frame, Quad(5, 5, 50, 50, &sprite, true));
  EXPECT_TRUE(Draw(0xFF000000u, finished).empty());
  EXPECT_EQ(shown, Anew(0xFF000000u, finished));
}

}  // namespace
