// Keeping a frame's drawings, comparing them with the last frame's and drawing only where they differ.
#include "platform/incremental_frame.h"

#include <utility>

namespace platform {
namespace {

// Records a frame's drawings in a list and brings the pixels up to date in Finish. After a Clear,
// the new list is compared with the one the pixels were drawn from, and only the differing
// rectangles are redrawn; without one, new drawings simply go on top. Clear swaps the two lists,
// and baseDrawn_ and drawn_ track how much of the current one has reached the pixels. The texture
// made here borrows the picture's memory, which the drawing's shared pointer keeps alive.
RasterTexture TextureOf(const CpuPicture& picture) {
  const std::vector<std::uint32_t>& texels = picture.Texels();
  const std::vector<TexelRun>& runs = picture.Runs();
  return {texels.empty() ? nullptr : texels.data(), picture.Width(), picture.Height(), picture.Opaque(),
          runs.empty() ? nullptr : runs.data()};
}

}  // namespace

IncrementalFrame::IncrementalFrame(int width, int height) : raster_(width, height) {
  current_.Reset(std::nullopt, width, height);
  last_.Reset(std::nullopt, width, height);
}

void IncrementalFrame::Clear(std::uint32_t argb) {
  // A frame that reached the pixels is what they hold now; one that never did leaves the last one there.
  if (current_.Base() && baseDrawn_) {
    // Drawings added after the last Finish never reached the pixels. They are cut off so that
    // last_ describes exactly what the pixels hold, which the comparison relies on.
    current_.Truncate(drawn_);
    std::swap(current_, last_);
    lastValid_ = true;
  }
  current_.Reset(argb, Width(), Height());
  baseDrawn_ = false;
  drawn_ = 0;
}

void IncrementalFrame::AddTriangles(std::span<const RasterVertex> corners, std::shared_ptr<const CpuPicture> picture,
                                    bool blend) {
  // Corners that do not complete a triangle are dropped: 7 corners become 7 / 3 * 3 = 6.
  current_.Add(DrawList::Kind::kTriangles, corners.first(corners.size() / 3 * 3), std::move(picture), blend);
}

void IncrementalFrame::AddLines(std::span<const RasterVertex> ends, bool blend) {
  current_.Add(DrawList::Kind::kLines, ends.first(ends.size() / 2 * 2), nullptr, blend);
}

void IncrementalFrame::AddDots(std::span<const RasterVertex> dots, bool blend) {
  current_.Add(DrawList::Kind::kDots, dots, nullptr, blend);
}

const std::vector<gfx::PixelRect>& IncrementalFrame::Finish() {
  changed_.Clear();
  if (current_.Base() && !baseDrawn_) {
    RedrawChanged();
  } else {
    DrawOnTop();
  }
  return changed_.Rects();
}

void IncrementalFrame::RedrawChanged() {
  // A different base colour can alter any pixel no drawing covers, so the lists are compared only
  // when both frames start from the same one.
  if (lastValid_ && !forgetLast_ && last_.Base() == current_.Base()) {
    DrawList::Changes(last_, current_, changed_);
  } else {
    changed_.Add(raster_.Whole());
  }
  forgetLast_ = false;
  // Each rectangle starts again from the base colour and takes its drawings in their original
  // order, since a blended drawing depends on what lies beneath it. The clip keeps pixels outside
  // the rectangle as they were.
  for (const gfx::PixelRect& rect : changed_.Rects()) {
    raster_.SetClip(rect);
    raster_.Clear(*current_.Base());
    for (const DrawList::Item& item : current_.Items()) {
      if (Overlap(item.bounds, rect)) Draw(item);
    }
  }
  // DrawOnTop sets no clip of its own and needs the whole frame open.
  raster_.ResetClip();
  baseDrawn_ = true;
  drawn_ = current_.Items().size();
}

void IncrementalFrame::DrawOnTop() {
  const std::vector<DrawList::Item>& items = current_.Items();
  // drawn_ carries over between calls: with 5 drawings done and 2 added, only items 5 and 6 are
  // drawn. With none added, the changed region stays empty.
  for (; drawn_ < items.size(); ++drawn_) {
    Draw(items[drawn_]);
    changed_.Add(items[drawn_].bounds);
  }
}

void IncrementalFrame::Draw(const DrawList::Item& item) {
  const std::span<const RasterVertex> v = current_.VerticesOf(item);
  switch (item.kind) {
    case DrawList::Kind::kTriangles: {
      const RasterTexture texture = item.picture != nullptr ? TextureOf(*item.picture) : RasterTexture{};
      const RasterTexture* picture = item.picture != nullptr ? &texture : nullptr;
      // Adding to i rather than subtracting from the unsigned size keeps the test right for an
      // empty list.
      for (std::size_t i = 0; i + 2 < v.size(); i += 3) raster_.FillTriangle({v[i], v[i + 1], v[i + 2]}, picture, item.blend);
      break;
    }
    case DrawList::Kind::kLines:
      for (std::size_t i = 0; i + 1 < v.size(); i += 2) raster_.DrawLine(v[i], v[i + 1], item.blend);
      break;
    case DrawList::Kind::kDots:
      for (const RasterVertex& dot : v) raster_.DrawDot(dot, item.blend);
      break;
  }
}

}  // namespace platform
