// The CPU rasteriser's coverage: triangles sharing edges are blended exactly once, with no crack.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/cpu_rasteriser.h"

namespace {

using platform::CpuRasteriser;
using platform::RasterVertex;

constexpr int kSize = 64;
constexpr std::uint32_t kBlack = 0xFF000000u;

// Every vertex has the same white at alpha 128, so a pixel's colour depends just on how many times
// it was blended.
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
  // The angles run through a full turn, and the slice from 2.3 to 2.31 is under a pixel wide at
  // the rim. The widest slice spans 1.5, so its outer edge stays 90 * cos(0.75), about 66 pixels,
  // from the centre; the farthest corner is about 48 away, so the whole target is covered.
  const float angles[] = {0.0f, 0.7f, 1.1f, 2.3f, 2.31f, 3.6f, 4.4f, 5.9f, 6.2831855f};
  for (std::size_t i = 0; i + 1 < std::size(angles); ++i) {
    // Neighbouring slices compute their common corner from the same angle with the same
    // expression, so the shared edge has identical ends.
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
    std::uint32_t once = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
      const std::uint32_t p = raster.Pixels()[i];
      if (p == kBlack) {
        ++black;
      } else if (once == 0) {
        // The first blended pixel is the reference for the rest. Had it been blended twice itself,
        // its red would be about 191 and miss the 128 below; had nothing been drawn, it would stay
        // 0 and miss it too.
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
      // Pixel centres lie at .5, so the quad's edges run right through them. One edge of each pair
      // owns its centres: 3.5 to 39.5 gives 37 columns and 2.5 to 49.5 gives 48 rows.
      EXPECT_EQ(kSize * kSize - black, 37 * 48) << mesh.name << ": pixel centres inside the quad";
    }
  }
}

}  // namespace
