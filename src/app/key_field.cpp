// The field looks like an edit box: sunken and white, blue while it waits for a key, tinted while held.
#include "app/key_field.h"

#include "platform/ui/painter.h"
#include "platform/ui/theme.h"

// Shows one key in a box that acts like a button: a left click is passed to the parent as a click
// with this control's id. The owner switches listening and held on and off, and a real change asks
// for a repaint. While listening, the field takes key presses for itself and hands them to onKey;
// otherwise they are left to others.
void KeyField::SetListening(bool listening) {
  if (listening == listening_) return;
  listening_ = listening;
  InvalidateRect();
}

void KeyField::SetHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  InvalidateRect();
}

void KeyField::OnMouseDown(ui::MouseButton button, unsigned, int, int) {
  if (button != ui::MouseButton::kLeft || GetParent() == nullptr) return;
  GetParent()->OnCommand(GetDlgCtrlID(), ui::kBnClicked);
}

bool KeyField::OnKeyDown(SDL_Keycode key) {
  if (!listening_) return false;
  if (onKey) onKey(key);
  return true;
}

bool KeyField::OnKeyUp(SDL_Keycode) { return listening_; }

// Nothing needs erasing, as OnPaint fills the whole client area.
bool KeyField::OnEraseBkgnd(ui::Painter&) { return true; }

void KeyField::OnPaint(ui::Painter& painter) {
  const gfx::PixelRect r = GetClientRect();
  // Listening wins over held when both are set.
  const SDL_Color face = listening_ ? ui::theme::kMenuHighlight : held_ ? ui::theme::kPressedFace : ui::theme::kWindow;
  painter.FillRect(r, face);
  painter.DrawEdge(r, ui::Edge::kSunken);
  const gfx::PixelRect inside{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  painter.DrawText(GetWindowText(), inside, ui::kDtCenter | ui::kDtVCenter | ui::kDtSingleLine,
                   listening_ ? ui::theme::kMenuHighlightText : ui::theme::kText);
  if (HasFocus()) painter.DrawFocusRect({inside.left + 1, inside.top + 1, inside.right - 1, inside.bottom - 1});
}
