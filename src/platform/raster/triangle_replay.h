// Keeps the pixels of big triangles whose drawing does not depend on what lies below, to copy them again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/raster/primitive_assembly.h"

namespace platform {

// An opaque picture copied over a view draws the same pixels every frame while the view stands still
// (the field view's field, most of its frame). Sampling a big picture again walks megabytes of texels;
// copying the pixels it gave last time moves only the frame's share. A triangle is kept once it has
// come twice, so one that moves every frame (a player view follows its robot) costs no copying.
class TriangleReplay {
 public:
  // What decides the pixels: the corners bit for bit and the picture by its serial number.
  struct Key {
    std::array<ClipVertex, 3> corners;
    std::uint64_t picture = 0;
  };
  enum class Outcome {
    kReplayed,  // the kept pixels are in the frame: nothing to draw
    kRecord,    // draw it and Keep each span
    kDraw,      // draw it
  };

  // Copies the pixels kept for key into the frame, width pixels a row, if there are any.
  Outcome Replay(const Key& key, std::uint32_t* frame, int width);
  // One span of the triangle being recorded, as drawn.
  void Keep(int y, int xStart, int xEnd, const std::uint32_t* row);

 private:
  struct Span {
    int y;
    int xStart;
    int xEnd;
  };
  struct Entry {
    Key key;
    bool seen = false;
    bool kept = false;
    std::vector<Span> spans;
    std::vector<std::uint32_t> pixels;
  };
  static constexpr std::size_t kEntries = 4;

  std::array<Entry, kEntries> entries_;
  std::size_t newest_ = 0;
  Entry* recording_ = nullptr;
};

}  // namespace platform
