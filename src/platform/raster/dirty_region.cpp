// Joining changed rectangles until none overlap and there are only a few.
#include "platform/raster/dirty_region.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

// Joining two rectangles is worth it when the one around them adds no more than this many pixels:
// a pass over the frame's drawings for a rectangle of its own costs about as much.
constexpr long long kJoinSlack = 2048;

}  // namespace

bool IsEmpty(const gfx::PixelRect& r) { return r.left >= r.right || r.top >= r.bottom; }

bool Overlap(const gfx::PixelRect& a, const gfx::PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

gfx::PixelRect Around(const gfx::PixelRect& a, const gfx::PixelRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

long long AreaOf(const gfx::PixelRect& r) {
  return IsEmpty(r) ? 0 : static_cast<long long>(r.right - r.left) * static_cast<long long>(r.bottom - r.top);
}

void DirtyRegion::Add(const gfx::PixelRect& rect) {
  if (IsEmpty(rect)) return;
  gfx::PixelRect joined = rect;
  // Each join may reach rectangles the smaller one missed, so the search starts over after one.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      const gfx::PixelRect around = Around(*it, joined);
      if (Overlap(*it, joined) || AreaOf(around) <= AreaOf(*it) + AreaOf(joined) + kJoinSlack) {
        joined = around;
        rects_.erase(it);
        grew = true;
        break;
      }
    }
  }
  rects_.push_back(joined);
  if (rects_.size() > kMostRects) JoinCheapestPair();
}

void DirtyRegion::JoinCheapestPair() {
  std::size_t first = 0;
  std::size_t second = 1;
  long long cheapest = std::numeric_limits<long long>::max();
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    for (std::size_t j = i + 1; j < rects_.size(); ++j) {
      const long long cost = AreaOf(Around(rects_[i], rects_[j])) - AreaOf(rects_[i]) - AreaOf(rects_[j]);
      if (cost < cheapest) {
        cheapest = cost;
        first = i;
        second = j;
      }
    }
  }
  const gfx::PixelRect joined = Around(rects_[first], rects_[second]);
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(second));
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(first));
  // Added again, so that it joins whatever it has grown over.
  Add(joined);
}

}  // namespace platform
