// Group box drawing.
#include "platform/ui/group_box.h"

#include "platform/ui/painter.h"
#include "platform/ui/theme.h"

namespace ui {
namespace {

constexpr int kTitleIndent = 8;
constexpr int kTitlePadding = 2;
// The title's line starts this far below the group's top, so that its capitals clear a frame or a
// box that a template puts right above the group (the panel's Score group under its Controls).
constexpr int kTitleTop = 2;

}  // namespace

bool GroupBox::OnEraseBkgnd(Painter&) { return true; }

void GroupBox::OnPaint(Painter& painter) {
  const gfx::PixelRect client = GetClientRect();
  const SDL_Point title = painter.MeasureText(GetWindowText());
  const int frameTop = kTitleTop + title.y / 2;
  painter.DrawEdge({client.left, frameTop, client.right, client.bottom}, Edge::kEtched);
  if (GetWindowText().empty()) return;
  const int boxWidth = title.x + 2 * kTitlePadding;
  const int left = Style().align == TextAlign::kCentre ? (client.Width() - boxWidth) / 2 : kTitleIndent;
  const gfx::PixelRect titleBox{left, kTitleTop, left + boxWidth, kTitleTop + title.y};
  painter.FillRect(titleBox, theme::kFace);
  painter.DrawText(GetWindowText(), {titleBox.left + kTitlePadding, titleBox.top, titleBox.right, titleBox.bottom},
                   kDtLeft | kDtSingleLine, theme::kText);
}

}  // namespace ui
