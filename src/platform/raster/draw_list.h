// What a frame draws, in order: the colour it starts from and each drawing with the pixels it may touch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/raster/cpu_picture.h"
#include "platform/raster/cpu_rasteriser.h"
#include "platform/raster/dirty_region.h"
#include "base/native_window.h"

namespace platform {

class DrawList {
 public:
  enum class Kind : std::uint8_t { kTriangles, kLines, kDots };

  // One drawing: triangles (three vertices each), lines (two) or dots (one), with or without blending.
  struct Item {
    Kind kind = Kind::kTriangles;
    bool blend = false;
    // Held while a list names it, so a picture that is compared is never a new one at an old address.
    std::shared_ptr<const CpuPicture> picture;
    std::size_t first = 0;  // of the list's vertices
    std::size_t count = 0;
    gfx::PixelRect bounds;  // every pixel the drawing may change lies inside
  };

  // An empty list for a frame of width x height pixels that starts from the colour base.
  void Reset(std::uint32_t base, int width, int height);
  // Nothing is kept of a drawing that has no vertices.
  void Add(Kind kind, std::span<const RasterVertex> vertices, std::shared_ptr<const CpuPicture> picture, bool blend);
  // Keeps only the first count drawings.
  void Truncate(std::size_t count);

  std::uint32_t Base() const { return base_; }
  const std::vector<Item>& Items() const { return items_; }
  std::span<const RasterVertex> VerticesOf(const Item& item) const;
  bool Same(const Item& a, const DrawList& other, const Item& b) const;

  // Adds to region every pixel where drawing after may give other pixels than drawing before gave,
  // both from the same base: the bounds of each drawing of one list that the other does not have in
  // the same order. A pixel outside them has the very same drawings over it in the same order.
  static void Changes(const DrawList& before, const DrawList& after, DirtyRegion& region);

 private:
  gfx::PixelRect BoundsOf(std::span<const RasterVertex> vertices) const;

  std::uint32_t base_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<Item> items_;
  std::vector<RasterVertex> vertices_;
};

}  // namespace platform
