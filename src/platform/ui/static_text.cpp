// Static text drawing.
#include "platform/ui/static_text.h"

#include "platform/ui/painter.h"

namespace ui {

// Draws a label that wraps while its lines fit the height and otherwise goes on a single line.
// Only a label without any frame reports painting beyond itself. The colours set here serve both
// the erase and the text.
bool StaticText::PaintsBeyondItself() const {
  const WindowStyle& style = Style();
  return !style.sunkenEdge && !style.thinSunkenEdge && !style.sunkenText && !style.border;
}

bool StaticText::OnEraseBkgnd(Painter& painter) {
  // Only its own rectangle: the painter may reach beyond it.
  painter.FillRect(GetClientRect(), face_);
  return true;
}

void StaticText::SetColours(SDL_Color text, SDL_Color face) {
  text_ = text;
  face_ = face;
  InvalidateRect();
}

void StaticText::OnPaint(Painter& painter) {
  const bool centred = Style().align == TextAlign::kCentre;
  gfx::PixelRect r = GetClientRect();
  if (Style().sunkenText) {
    painter.DrawEdge(r, Edge::kSunkenThin);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  const unsigned align = centred ? kDtCenter : kDtLeft;
  // Measured after the sunken box has shrunk r, since wrapping depends on the width that is left.
  const bool fitsOnItsLines = painter.WrappedHeight(GetWindowText(), r.Width(), centred) <= r.Height();
  painter.DrawText(GetWindowText(), r, align | (fitsOnItsLines ? kDtWordBreak : kDtSingleLine), text_);
}

}  // namespace ui
