// A menu popped up over a window: it takes all input until an entry is chosen or it is dismissed.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/ui/host_window.h"
#include "platform/ui/menu.h"

namespace ui {

class PopupMenu : public Overlay {
 public:
  PopupMenu(const Menu& menu, HostWindow& host, SDL_Point at);

  // Runs the menu; the window's timers keep firing meanwhile. The chosen entry's id, 0 when dismissed.
  unsigned Track();

  // One event while the menu is open; true when the menu took it. Public for tests.
  bool HandleEvent(const SDL_Event& event);
  bool Done() const { return done_; }
  unsigned Chosen() const { return chosen_; }
  // The entry's rectangle on the host window.
  SDL_Rect ItemRect(std::size_t index) const;

  void Paint(Painter& painter) override;

 private:
  void Layout(SDL_Point at);
  int ItemAt(SDL_Point point) const;
  void Choose(int index);
  void Dismiss();
  bool HandleKey(SDL_Keycode key);
  void MoveHighlight(int step);

  HostWindow& host_;
  std::vector<MenuItem> items_;
  std::vector<int> tops_;
  SDL_Rect bounds_{0, 0, 0, 0};
  int highlighted_ = -1;
  bool done_ = false;
  unsigned chosen_ = 0;
};

}  // namespace ui
