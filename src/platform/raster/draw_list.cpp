// Recording a frame's drawings and finding where two frames' drawings differ.
#include "platform/raster/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// How far on in the earlier list a drawing is looked for: a frame adds or drops a few drawings
// (a splat, the bomber), not dozens in a row.
constexpr std::size_t kLookAhead = 32;

}  // namespace

void DrawList::Reset(std::uint32_t base, int width, int height) {
  base_ = base;
  width_ = width;
  height_ = height;
  items_.clear();
  vertices_.clear();
}

// A triangle's spans, a line's dots and a dot itself all lie within a pixel of their vertices; one
// not a finite number could land anywhere.
gfx::PixelRect DrawList::BoundsOf(std::span<const RasterVertex> vertices) const {
  float left = vertices[0].x;
  float right = vertices[0].x;
  float top = vertices[0].y;
  float bottom = vertices[0].y;
  for (const RasterVertex& v : vertices) {
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    top = std::min(top, v.y);
    bottom = std::max(bottom, v.y);
  }
  const gfx::PixelRect whole{0, 0, width_, height_};
  if (!(std::isfinite(left) && std::isfinite(right) && std::isfinite(top) && std::isfinite(bottom))) return whole;
  const auto edge = [](float at, float margin, int low, int high) {
    return static_cast<int>(std::clamp(at + margin, static_cast<float>(low), static_cast<float>(high)));
  };
  return {edge(std::floor(left), -1.0f, 0, width_), edge(std::floor(top), -1.0f, 0, height_),
          edge(std::ceil(right), 2.0f, 0, width_), edge(std::ceil(bottom), 2.0f, 0, height_)};
}

void DrawList::Add(Kind kind, std::span<const RasterVertex> vertices, std::shared_ptr<const CpuPicture> picture,
                   bool blend) {
  if (vertices.empty()) return;
  Item item;
  item.kind = kind;
  item.blend = blend;
  item.picture = std::move(picture);
  item.first = vertices_.size();
  item.count = vertices.size();
  item.bounds = BoundsOf(vertices);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  items_.push_back(std::move(item));
}

void DrawList::Truncate(std::size_t count) {
  if (count >= items_.size()) return;
  vertices_.resize(items_[count].first);
  items_.resize(count);
}

std::span<const RasterVertex> DrawList::VerticesOf(const Item& item) const {
  return std::span<const RasterVertex>(vertices_).subspan(item.first, item.count);
}

bool DrawList::Same(const Item& a, const DrawList& other, const Item& b) const {
  if (a.count != b.count || a.kind != b.kind || a.blend != b.blend || a.picture != b.picture) {
    return false;
  }
  return std::memcmp(VerticesOf(a).data(), other.VerticesOf(b).data(), a.count * sizeof(RasterVertex)) == 0;
}

// Each drawing of after is matched with the first equal one a little way on in before; those passed
// over on either side changed. Matches never cross, so the order of the matched ones is kept.
void DrawList::Changes(const DrawList& before, const DrawList& after, DirtyRegion& region) {
  const std::vector<Item>& old = before.items_;
  std::size_t next = 0;
  for (const Item& item : after.items_) {
    const std::size_t end = std::min(old.size(), next + kLookAhead);
    std::size_t found = next;
    while (found < end && !after.Same(item, before, old[found])) ++found;
    if (found == end) {
      region.Add(item.bounds);
      continue;
    }
    for (std::size_t passed = next; passed < found; ++passed) region.Add(old[passed].bounds);
    next = found + 1;
  }
  for (std::size_t rest = next; rest < old.size(); ++rest) region.Add(old[rest].bounds);
}

}  // namespace platform
