// Group box drawing.
#include "platform/ui/group_box.h"

#include "platform/ui/painter.h"
#include "platform/ui/theme.h"

namespace ui {
namespace {

constexpr int kTitleIndent = 8;
constexpr int kTitlePadding = 2;

}  // namespace

bool GroupBox::OnEraseBkgnd(Painter&) { return true; }

void GroupBox::OnPaint(Painter& painter) {
  const gfx::PixelRect client = GetClientRect();
  const SDL_Point title = painter.MeasureText(GetWindowText());
  const int frameTop = title.y / 2;
  painter.DrawEdge({client.left, frameTop, client.right, client.bottom}, Edge::kEtched);
  if (GetWindowText().empty()) return;
  const gfx::PixelRect titleBox{kTitleIndent, 0, kTitleIndent + title.x + 2 * kTitlePadding, title.y};
  painter.FillRect(titleBox, theme::kFace);
  painter.DrawText(GetWindowText(), {titleBox.left + kTitlePadding, 0, titleBox.right, title.y},
                   kDtLeft | kDtSingleLine, theme::kText);
}

}  // namespace ui
