// A frame's dirty rectangles, the part that has to be drawn again: a few that never overlap.
#pragma once

#include <cstddef>
#include <vector>

#include "base/native_window.h"

namespace platform {

class DirtyRegion {
 public:
  // Rectangles close enough that one around both costs little more are joined, and so are the two
  // that cost least to join while there are more than this many: each redrawn rectangle walks every
  // drawing of the frame once.
  static constexpr std::size_t kMostRects = 12;

  // Empty rectangles are left out.
  void Add(const gfx::PixelRect& rect);
  void Clear() { rects_.clear(); }
  bool Empty() const { return rects_.empty(); }
  const std::vector<gfx::PixelRect>& Rects() const { return rects_; }

 private:
  void JoinCheapestPair();

  std::vector<gfx::PixelRect> rects_;
};

// Pixel rectangles, right and bottom edges outside.
bool IsEmpty(const gfx::PixelRect& r);
bool Overlap(const gfx::PixelRect& a, const gfx::PixelRect& b);
gfx::PixelRect Around(const gfx::PixelRect& a, const gfx::PixelRect& b);
long long AreaOf(const gfx::PixelRect& r);

}  // namespace platform
