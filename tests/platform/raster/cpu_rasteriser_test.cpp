// The CPU rasteriser: shared edges blended exactly once without cracks, its shortcuts (opaque
// pictures copied, spans cut to where a picture shows) drawing exactly what blending every texel anew
// draws, and drawing cut to a rectangle drawing exactly what drawing everywhere draws there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/raster/cpu_rasteriser.h"

namespace {

using platform::CpuRasteriser;
using platform::RasterTexture;
using platform::RasterVertex;
using platform::TexelRun;

constexpr int kSize = 64;
constexpr std::uint32_t kBlack = 0xFF000000u;

// White at alpha 128, so the number of blends shows in the result: over black one blend gives 128
// per channel, a second about 192.
RasterVertex At(float x, float y) { return {x, y, 0.0f, 255.0f, 255.0f, 255.0f, 128.0f, 0.0f, 0.0f}; }

struct Mesh {
  const char* name;
  std::vector<std::vector<RasterVertex>> triangles;
  bool coversTarget;  // true: no pixel may stay black
};

// A fan around an off-centre point with slices at uneven angles, reaching past the target's edges.
std::vector<std::vector<RasterVertex>> Fan() {
  std::vector<std::vector<RasterVertex>> out;
  const float cx = 30.3f;
  const float cy = 33.7f;
  // From 0 to 2 pi, so the last slice meets the first. The slice from 2.3 to 2.31 is under one
  // pixel wide even at its outer end, the hard case for cracks and double blending.
  const float angles[] = {0.0f, 0.7f, 1.1f, 2.3f, 2.31f, 3.6f, 4.4f, 5.9f, 6.2831855f};
  for (std::size_t i = 0; i + 1 < std::size(angles); ++i) {
    // Neighbouring slices compute their common corner with the same expression, so the shared edge
    // has identical coordinates in both. A radius of 90 keeps even the chord of the widest slice,
    // 90 * cos(0.75) or about 66 from the centre, beyond the farthest target corner at about 48.
    out.push_back({At(cx, cy), At(cx + 90.0f * std::cos(angles[i]), cy + 90.0f * std::sin(angles[i])),
                   At(cx + 90.0f * std::cos(angles[i + 1]), cy + 90.0f * std::sin(angles[i + 1]))});
  }
  return out;
}

TEST(CpuRasteriserTest, SharedEdgesAreBlendedOnceWithoutCracks) {
  const Mesh meshes[] = {
      {"quad split on its diagonal", {{At(0, 0), At(kSize, 0), At(kSize, kSize)}, {At(0, 0), At(kSize, kSize), At(0, kSize)}}, true},
      {"quad on half pixels", {{At(3.5f, 2.5f), At(40.5f, 2.5f), At(40.5f, 50.5f)}, {At(3.5f, 2.5f), At(40.5f, 50.5f), At(3.5f, 50.5f)}}, false},
      {"fan of uneven slices", Fan(), true},
  };
  for (const Mesh& mesh : meshes) {
    CpuRasteriser raster(kSize, kSize);
    raster.Clear(kBlack);
    for (const auto& t : mesh.triangles) raster.FillTriangle({t[0], t[1], t[2]}, nullptr, true);
    int black = 0;
    int wrong = 0;
    // The first pixel that is not black sets the colour the others are held to; the check on its
    // red channel afterwards makes sure that this reference was itself blended once.
    std::uint32_t once = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
      const std::uint32_t p = raster.Pixels()[i];
      if (p == kBlack) {
        ++black;
      } else if (once == 0) {
        once = p;
      } else if (p != once) {
        ++wrong;
      }
    }
    EXPECT_EQ((once >> 16) & 0xFF, 128u) << mesh.name << ": white at alpha 128 over black";
    EXPECT_EQ(wrong, 0) << mesh.name << ": pixels blended twice along a shared edge";
    if (mesh.coversTarget) {
      EXPECT_EQ(black, 0) << mesh.name << ": pixels left out between triangles";
    } else {
      // The quad's edges run through pixel centres: 38 columns of centres lie from 3.5 to 40.5 and
      // 49 rows from 2.5 to 50.5. One column and one row count as outside, which leaves 37 * 48.
      EXPECT_EQ(kSize * kSize - black, 37 * 48) << mesh.name << ": pixel centres inside the quad";
    }
  }
}

TEST(CpuRasteriserTest, ClearSetsEveryPixelWhateverTheFrameSize) {
  // Around the size of the block Clear copies from.
  const int sizes[][2] = {{1, 1}, {31, 33}, {32, 32}, {41, 25}, {779, 557}};
  // The areas are 1, 1023, 1024, 1025 and 433903 pixels: one short of, equal to and one over 1024,
  // then a large one that leaves a remainder.
  for (const auto& size : sizes) {
    CpuRasteriser raster(size[0], size[1]);
    raster.Clear(0xFF123456u);
    int wrong = 0;
    for (int i = 0; i < size[0] * size[1]; ++i) wrong += raster.Pixels()[i] == 0xFF123456u ? 0 : 1;
    EXPECT_EQ(wrong, 0) << size[0] << " x " << size[1];
  }
}

// 13 x 9 texels, all colours different: columns 0-2 and 10-12 and row 4 fully transparent, row 7
// showing from edge to edge, and alphas from faint to opaque in between.
constexpr int kPictureWidth = 13;
constexpr int kPictureHeight = 9;

std::vector<std::uint32_t> MarginedPicture() {
  std::vector<std::uint32_t> texels;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const bool shows = y == 7 || (y != 4 && x >= 3 && x <= 9);
      // The remainder keeps alpha within 40 to 255, so a texel meant to show is never fully
      // transparent: x = 3, y = 0 gives 40 + 51 = 91.
      const std::uint32_t alpha = shows ? 40u + static_cast<std::uint32_t>(x * 17 + y * 3) % 216u : 0u;
      const std::uint32_t colour = static_cast<std::uint32_t>(x * 19) << 16 | static_cast<std::uint32_t>(y * 28) << 8 | 0x55u;
      // Transparent texels keep a colour under alpha 0, so copying one by mistake changes the
      // frame. Where x + y is a multiple of 4 a showing texel is made opaque. Red reaches 228 and
      // green 224, so neither spills into the next channel.
      texels.push_back((x + y) % 4 == 0 && shows ? 0xFF000000u | colour : alpha << 24 | colour);
    }
  }
  return texels;
}

TEST(CpuRasteriserTest, VisibleRunsSpanWhatEachTexelRowShows) {
  const std::vector<std::uint32_t> texels = MarginedPicture();
  const std::vector<TexelRun> runs = platform::VisibleRuns(texels.data(), kPictureWidth, kPictureHeight);
  ASSERT_EQ(runs.size(), static_cast<std::size_t>(kPictureHeight));
  // first is inclusive and end exclusive, so columns 3 to 9 give 3 and 10.
  EXPECT_EQ(runs[0].first, 3);
  EXPECT_EQ(runs[0].end, 10);
  EXPECT_GE(runs[4].first, runs[4].end) << "a fully transparent row";
  EXPECT_EQ(runs[7].first, 0);
  EXPECT_EQ(runs[7].end, kPictureWidth);
}

// Opaque white leaves the texel colours as they are; u and v from 0 to 1 span the picture, and
// values outside that range reach past its edges.
RasterVertex Corner(float x, float y, float u, float v) { return {x, y, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f, u, v}; }

// A quad of two triangles from its corners in drawing order round it.
struct TexturedQuad {
  const char* name;
  RasterVertex corners[4];
};

// The picture is 13 x 9: the first quad stretches it over 58 x 38 pixels, the third squeezes it
// into 6 x 4. kClipCases picks quads by index, 0, 4 and 6, so an entry put in between changes what
// it draws.
const TexturedQuad kQuads[] = {
    {"magnified", {Corner(2, 2, 0, 0), Corner(60, 2, 1, 0), Corner(60, 40, 1, 1), Corner(2, 40, 0, 1)}},
    {"mirrored", {Corner(2, 2, 1, 0), Corner(60, 2, 0, 0), Corner(60, 40, 0, 1), Corner(2, 40, 1, 1)}},
    {"minified", {Corner(5, 5, 0, 0), Corner(11, 5, 1, 0), Corner(11, 9, 1, 1), Corner(5, 9, 0, 1)}},
    {"clamped past both edges", {Corner(1, 3, -0.5f, 0), Corner(63, 3, 1.5f, 0), Corner(63, 45, 1.5f, 1), Corner(1, 45, -0.5f, 1)}},
    {"mirrored past both edges", {Corner(1, 3, 1.5f, 0), Corner(63, 3, -0.5f, 0), Corner(63, 45, -0.5f, 1), Corner(1, 45, 1.5f, 1)}},
    {"off pixel centres", {Corner(2.3f, 3.7f, 0.1f, 0.05f), Corner(50.6f, 3.7f, 0.93f, 0.05f), Corner(50.6f, 33.1f, 0.93f, 0.97f), Corner(2.3f, 33.1f, 0.1f, 0.97f)}},
    {"turned", {Corner(30, 1, 0, 0), Corner(62, 22, 1, 0), Corner(34, 47, 1, 1), Corner(3, 25, 0, 1)}},
};

// What lies below: every pixel different, so a pixel blended wrongly or not at all shows.
std::vector<std::uint32_t> Drawn(const RasterTexture& picture, const TexturedQuad& quad, bool blend) {
  CpuRasteriser raster(kSize, kSize);
  raster.Clear(0xFF204060u);
  const RasterVertex below[4] = {{0, 0, 0, 255, 0, 0, 255, 0, 0}, {kSize, 0, 0, 0, 255, 0, 255, 0, 0},
                                 {kSize, kSize, 0, 0, 0, 255, 255, 0, 0}, {0, kSize, 0, 255, 255, 0, 255, 0, 0}};
  raster.FillTriangle({below[0], below[1], below[2]}, nullptr, false);
  raster.FillTriangle({below[0], below[2], below[3]}, nullptr, false);
  const std::vector<std::uint32_t> before(raster.Pixels(), raster.Pixels() + kSize * kSize);
  // The two triangles meet on the diagonal from corner 0 to corner 2, which is why the corners
  // must go round the quad in order.
  raster.FillTriangle({quad.corners[0], quad.corners[1], quad.corners[2]}, &picture, blend);
  raster.FillTriangle({quad.corners[0], quad.corners[2], quad.corners[3]}, &picture, blend);
  std::vector<std::uint32_t> after(raster.Pixels(), raster.Pixels() + kSize * kSize);
  int changed = 0;
  // Guards against an empty success: if neither texture drew a pixel, the two frames compared by
  // the callers would be equal.
  for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i] ? 1 : 0;
  EXPECT_GT(changed, 0) << quad.name << ": the picture must show somewhere";
  return after;
}

TEST(CpuRasteriserTest, SpansCutToVisibleRunsDrawWhatBlendingEveryTexelDraws) {
  const std::vector<std::uint32_t> texels = MarginedPicture();
  const std::vector<TexelRun> runs = platform::VisibleRuns(texels.data(), kPictureWidth, kPictureHeight);
  // Same texels in both, with the runs as the one difference: without them the rasteriser has no
  // row limits to cut by. Both hold bare pointers, so the vectors must outlive them.
  const RasterTexture everyTexel{texels.data(), kPictureWidth, kPictureHeight, false, nullptr};
  const RasterTexture cut{texels.data(), kPictureWidth, kPictureHeight, false, runs.data()};
  for (const TexturedQuad& quad : kQuads) {
    EXPECT_EQ(Drawn(cut, quad, true), Drawn(everyTexel, quad, true)) << quad.name;
  }
}

TEST(CpuRasteriserTest, AnOpaquePictureIsCopiedExactlyAsBlendingItDraws) {
  std::vector<std::uint32_t> texels = MarginedPicture();
  for (std::uint32_t& texel : texels) texel |= 0xFF000000u;
  const RasterTexture blendedTexels{texels.data(), kPictureWidth, kPictureHeight, false, nullptr};
  // The fourth field alone tells the rasteriser that the texels are opaque; they are the same as
  // in blendedTexels, so a difference can come from that path alone.
  const RasterTexture copied{texels.data(), kPictureWidth, kPictureHeight, true, nullptr};
  for (const TexturedQuad& quad : kQuads) {
    // With alpha 255 blending must equal replacing, so one expected frame serves both blend
    // settings.
    const std::vector<std::uint32_t> expected = Drawn(blendedTexels, quad, true);
    EXPECT_EQ(Drawn(copied, quad, true), expected) << quad.name << ", blended";
    EXPECT_EQ(Drawn(copied, quad, false), expected) << quad.name << ", unblended";
  }
}

// Drawings of each kind the rasteriser has a path for, on a background where every pixel differs.
struct ClipCase {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing; both textures are
  // passed to every case, and those not needed are left unnamed.
  void (*draw)(CpuRasteriser& raster, const RasterTexture& margined, const RasterTexture& opaque);
};

RasterVertex Coloured(float x, float y, float r, float g, float b, float a, float u = 0, float v = 0) {
  return {x, y, 0.0f, r, g, b, a, u, v};
}

const ClipCase kClipCases[] = {
    {"opaque picture copied", [](CpuRasteriser& raster, const RasterTexture&, const RasterTexture& opaque) {
       const TexturedQuad& q = kQuads[6];
       raster.FillTriangle({q.corners[0], q.corners[1], q.corners[2]}, &opaque, false);
       raster.FillTriangle({q.corners[0], q.corners[2], q.corners[3]}, &opaque, false);
     }},
    {"margined picture blended along its runs", [](CpuRasteriser& raster, const RasterTexture& margined, const RasterTexture&) {
       for (const TexturedQuad& q : {kQuads[0], kQuads[4]}) {
         raster.FillTriangle({q.corners[0], q.corners[1], q.corners[2]}, &margined, true);
         raster.FillTriangle({q.corners[0], q.corners[2], q.corners[3]}, &margined, true);
       }
     }},
    {"shaded and tinted picture", [](CpuRasteriser& raster, const RasterTexture& margined, const RasterTexture&) {
       // Three different vertex colours and alphas on a skewed triangle: a cut on the left must
       // step colour and texel position together to the first column drawn.
       raster.FillTriangle({Coloured(1.3f, 2.1f, 255, 10, 40, 200, 0.1f, 0.0f), Coloured(62.7f, 9.6f, 30, 250, 90, 90, 1.0f, 0.3f),
                            Coloured(20.2f, 61.4f, 120, 60, 255, 255, 0.4f, 1.0f)},
                           &margined, true);
     }},
    {"shaded colour", [](CpuRasteriser& raster, const RasterTexture&, const RasterTexture&) {
       raster.FillTriangle({Coloured(63.0f, 0.5f, 255, 0, 0, 255), Coloured(0.5f, 30.0f, 0, 255, 0, 100),
                            Coloured(40.0f, 63.5f, 0, 0, 255, 30)},
                           nullptr, true);
     }},
    {"lines and dots", [](CpuRasteriser& raster, const RasterTexture&, const RasterTexture&) {
       raster.DrawLine(Coloured(2.5f, 60.0f, 255, 255, 0, 160), Coloured(61.0f, 3.2f, 255, 255, 0, 160), true);
       raster.DrawLine(Coloured(5.0f, 5.0f, 0, 255, 255, 255), Coloured(58.0f, 40.0f, 0, 255, 255, 255), false);
       // 18 dots, from x = 0.5 to about 63.4, run down across the frame, so the smaller clips cut
       // off some of them.
       for (float x = 0.5f; x < kSize; x += 3.7f) raster.DrawDot(Coloured(x, x * 0.8f, 255, 0, 255, 90), true);
     }},
};

// Cut to a rectangle, drawing leaves the pixels inside as drawing the whole frame leaves them (colours
// and texels stepped past the columns left out) and those outside as they were.
TEST(CpuRasteriserTest, DrawingCutToARectangleDrawsInsideItExactlyAsDrawingEverywhere) {
  const std::vector<std::uint32_t> texels = MarginedPicture();
  const std::vector<TexelRun> runs = platform::VisibleRuns(texels.data(), kPictureWidth, kPictureHeight);
  std::vector<std::uint32_t> opaqueTexels = texels;
  for (std::uint32_t& texel : opaqueTexels) texel |= 0xFF000000u;
  const RasterTexture margined{texels.data(), kPictureWidth, kPictureHeight, false, runs.data()};
  const RasterTexture opaque{opaqueTexels.data(), kPictureWidth, kPictureHeight, true, nullptr};
  // The whole frame, an inner part, a single column, one reaching past the left and bottom edges,
  // and one without width, which must leave the frame untouched.
  const gfx::PixelRect clips[] = {{0, 0, kSize, kSize}, {13, 7, 41, 29}, {37, 0, 38, kSize}, {-5, 50, 9, 90}, {20, 20, 20, 40}};
  const auto background = [](CpuRasteriser& raster) {
    raster.ResetClip();
    const RasterVertex corners[4] = {{0, 0, 0, 255, 0, 0, 255, 0, 0}, {kSize, 0, 0, 0, 255, 0, 255, 0, 0},
                                     {kSize, kSize, 0, 0, 0, 255, 255, 0, 0}, {0, kSize, 0, 255, 255, 0, 255, 0, 0}};
    raster.FillTriangle({corners[0], corners[1], corners[2]}, nullptr, false);
    raster.FillTriangle({corners[0], corners[2], corners[3]}, nullptr, false);
  };
  for (const ClipCase& c : kClipCases) {
    CpuRasteriser whole(kSize, kSize);
    background(whole);
    const std::vector<std::uint32_t> below(whole.Pixels(), whole.Pixels() + kSize * kSize);
    c.draw(whole, margined, opaque);
    for (const gfx::PixelRect& clip : clips) {
      // A fresh rasteriser per clip, with the clip set after the background, so that what one clip
      // drew does not reach the next.
      CpuRasteriser cut(kSize, kSize);
      background(cut);
      cut.SetClip(clip);
      c.draw(cut, margined, opaque);
      int wrongInside = 0;
      int touchedOutside = 0;
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * kSize + x);
          // left and top belong to the rectangle, right and bottom do not: 37 to 38 is one column.
          const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
          wrongInside += inside && cut.Pixels()[i] != whole.Pixels()[i] ? 1 : 0;
          touchedOutside += !inside && cut.Pixels()[i] != below[i] ? 1 : 0;
        }
      }
      EXPECT_EQ(wrongInside, 0) << c.name << ", clip " << clip.left << "," << clip.top << " - " << clip.right << "," << clip.bottom;
      EXPECT_EQ(touchedOutside, 0) << c.name << ", clip " << clip.left << "," << clip.top << " - " << clip.right << "," << clip.bottom;
    }
  }
}

TEST(CpuRasteriserTest, ClearingCutToARectangleFillsOnlyIt) {
  CpuRasteriser raster(41, 25);
  raster.Clear(0xFF000000u);
  raster.SetClip({30, 20, 60, 40});  // reaching past the frame's corner
  // Clear obeys the clip, cut to the frame: columns 30 to 40 and rows 20 to 24 are filled, 11 * 5
  // pixels.
  raster.Clear(0xFF123456u);
  int filled = 0;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 41; ++x) {
      const bool inside = x >= 30 && y >= 20;
      EXPECT_EQ(raster.Pixels()[y * 41 + x], inside ? 0xFF123456u : 0xFF000000u) << x << "," << y;
      filled += inside ? 1 : 0;
    }
  }
  EXPECT_EQ(filled, 11 * 5);
}

}  // namespace
