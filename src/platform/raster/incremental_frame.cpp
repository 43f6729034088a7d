// Keeping a frame's drawings, comparing them with the last frame's and drawing only where they differ.
#include "platform/raster/incremental_frame.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

RasterTexture TextureOf(const CpuPicture& picture) {
  const std::vector<std::uint32_t>& texels = picture.Texels();
  const std::vector<TexelRun>& runs = picture.Runs();
  return {texels.empty() ? nullptr : texels.data(), picture.Width(), picture.Height(), picture.Opaque(),
          runs.empty() ? nullptr : runs.data()};
}

}  // namespace

IncrementalFrame::IncrementalFrame(int width, int height) : raster_(width, height, kBandRows) {
  current_.Reset(0u, width, height);
  last_.Reset(0u, width, height);
}

void IncrementalFrame::Clear(std::uint32_t argb) {
  // A finished frame is what the sink holds now; one never finished leaves the last one there.
  if (finished_) {
    current_.Truncate(drawn_);
    std::swap(current_, last_);
  }
  current_.Reset(argb, Width(), Height());
  finished_ = false;
  drawn_ = 0;
}

void IncrementalFrame::AddTriangles(std::span<const RasterVertex> corners, std::shared_ptr<const CpuPicture> picture,
                                    bool blend) {
  current_.Add(DrawList::Kind::kTriangles, corners.first(corners.size() / 3 * 3), std::move(picture), blend);
}

void IncrementalFrame::AddLines(std::span<const RasterVertex> ends, bool blend) {
  current_.Add(DrawList::Kind::kLines, ends.first(ends.size() / 2 * 2), nullptr, blend);
}

void IncrementalFrame::AddDots(std::span<const RasterVertex> dots, bool blend) {
  current_.Add(DrawList::Kind::kDots, dots, nullptr, blend);
}

const std::vector<gfx::PixelRect>& IncrementalFrame::Finish(const Sink& sink) {
  FindChanges();
  Redraw(sink);
  finished_ = true;
  drawn_ = current_.Items().size();
  drawWhole_ = false;
  return changed_.Rects();
}

// A new frame differs from the last where their drawings differ; drawing after a finished frame
// changes it where the new drawings lie.
void IncrementalFrame::FindChanges() {
  changed_.Clear();
  if (drawWhole_ || (!finished_ && last_.Base() != current_.Base())) {
    changed_.Add(raster_.Whole());
  } else if (!finished_) {
    DrawList::Changes(last_, current_, changed_);
  } else {
    for (std::size_t i = drawn_; i < current_.Items().size(); ++i) changed_.Add(current_.Items()[i].bounds);
  }
}

// Every changed pixel from the frame's colour up, through every drawing of the frame over it.
void IncrementalFrame::Redraw(const Sink& sink) {
  for (const gfx::PixelRect& rect : changed_.Rects()) {
    for (int top = rect.top; top < rect.bottom; top += raster_.BandRows()) {
      const gfx::PixelRect band{rect.left, top, rect.right, std::min(rect.bottom, top + raster_.BandRows())};
      raster_.MoveBand(top);
      raster_.SetClip(band);
      raster_.Clear(current_.Base());
      for (const DrawList::Item& item : current_.Items()) {
        if (Overlap(item.bounds, band)) Draw(item);
      }
      sink(band, raster_.At(band.left, band.top), Width());
    }
  }
}

void IncrementalFrame::Draw(const DrawList::Item& item) {
  const std::span<const RasterVertex> v = current_.VerticesOf(item);
  switch (item.kind) {
    case DrawList::Kind::kTriangles: {
      const RasterTexture texture = item.picture != nullptr ? TextureOf(*item.picture) : RasterTexture{};
      const RasterTexture* picture = item.picture != nullptr ? &texture : nullptr;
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
