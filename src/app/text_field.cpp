// Keys read by their symbols, as the layout gives them; only Shift's capitals and colon are worked out
// here, which is all an address or a code needs.
#include "app/text_field.h"

#include "platform/ui/painter.h"
#include "platform/ui/theme.h"
#include "platform/ui/window_system.h"

namespace {

bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }

// The character a key gives, or 0.
char CharacterOf(SDL_Keycode key, bool shift) {
  if (key < ' ' || key > '~') return 0;
  const char c = static_cast<char>(key);
  if (c >= 'a' && c <= 'z') return shift ? static_cast<char>(c - 'a' + 'A') : c;
  if (shift && c == ';') return ':';
  if (shift) return 0;
  return c;
}

}  // namespace

bool TextField::Edit(std::string& text, SDL_Keycode key, SDL_Keymod mods, std::size_t maxLength) {
  if (key == SDLK_BACKSPACE) {
    if (!text.empty()) text.pop_back();
    return true;
  }
  if ((mods & KMOD_CTRL) != 0) {
    if (key != SDLK_v) return false;
    char* pasted = SDL_GetClipboardText();
    for (const char* c = pasted; c != nullptr && *c != '\0' && text.size() < maxLength; ++c) {
      if (IsPrintable(*c)) text += *c;
    }
    SDL_free(pasted);
    return true;
  }
  const char c = CharacterOf(key, (mods & KMOD_SHIFT) != 0);
  if (c == 0) return false;
  if (text.size() < maxLength) text += c;
  return true;
}

void TextField::OnMouseDown(ui::MouseButton button, unsigned, int, int) {
  if (button == ui::MouseButton::kLeft) SetFocus();
}

bool TextField::OnKeyDown(SDL_Keycode key) {
  std::string text = GetWindowText();
  ownKeyDown_ = Edit(text, key, ui::WindowSystem::Get().KeyMods(), kMaxLength);
  if (ownKeyDown_) SetWindowText(text);
  return ownKeyDown_;
}

bool TextField::OnKeyUp(SDL_Keycode) { return ownKeyDown_; }

bool TextField::OnEraseBkgnd(ui::Painter&) { return true; }

void TextField::OnPaint(ui::Painter& painter) {
  const gfx::PixelRect r = GetClientRect();
  painter.FillRect(r, ui::theme::kWindow);
  painter.DrawEdge(r, ui::Edge::kSunken);
  const gfx::PixelRect inside{r.left + 4, r.top + 2, r.right - 2, r.bottom - 2};
  // A bar after the text stands for the caret while the field has the keyboard.
  painter.DrawText(HasFocus() ? GetWindowText() + "|" : GetWindowText(), inside, ui::kDtLeft | ui::kDtVCenter | ui::kDtSingleLine,
                   ui::theme::kText);
}
