// Static text drawing.
#include "platform/ui/static_text.h"

#include "platform/ui/painter.h"
#include "platform/ui/theme.h"

namespace ui {

void StaticText::OnPaint(Painter& painter) {
  const bool centred = (GetStyle() & kSsTypeMask) == kSsCenter;
  gfx::PixelRect r = GetClientRect();
  if ((GetStyle() & kSsSunken) != 0) {
    painter.DrawEdge(r, Edge::kSunkenThin);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  painter.DrawText(GetWindowText(), r, (centred ? kDtCenter : kDtLeft) | kDtWordBreak, theme::kText);
}

}  // namespace ui
