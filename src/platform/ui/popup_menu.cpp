// Popup menus: layout, drawing, and their own round of the event loop.
#include "platform/ui/popup_menu.h"

#include <algorithm>

#include "platform/sdl/modal_box_scope.h"
#include "platform/ui/painter.h"
#include "platform/ui/theme.h"
#include "platform/ui/window_system.h"

namespace ui {
namespace {

// Runs a popup menu as an overlay on its host window. The constructor takes the visible items and
// lays them out once; Track then shows the overlay and runs the event loop, where HandleEvent
// turns input into a moved highlight, a choice or a dismissal. Setting done_ ends the loop, and
// chosen_ carries the result out. Drawing and hit testing both go through ItemRect, so the row
// that lights up is the row a click takes.
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 7;
constexpr int kTextIndent = 24;
constexpr int kRightPadding = 24;
constexpr int kBorder = 2;
constexpr int kMinWidth = 120;
constexpr const char* kCheckMark = "\u2713";

bool IsSeparator(const MenuItem& item) { return item.separator; }

int TextWidth(HostWindow& host, const std::string& text) { return host.Text().Measure(text).x; }

}  // namespace

PopupMenu::PopupMenu(const Menu& menu, HostWindow& host, SDL_Point at) : host_(host), items_(menu.VisibleItems()) {
  Layout(at);
}

// The tops are offsets from the menu's own top edge and are appended, so this may run only once
// per menu. An entry, a separator and an entry get tops 2, 24 and 31, and the menu is 31 + 22 + 2
// = 55 high.
void PopupMenu::Layout(SDL_Point at) {
  int width = kMinWidth;
  int height = kBorder;
  for (const MenuItem& item : items_) {
    tops_.push_back(height);
    height += IsSeparator(item) ? kSeparatorHeight : kItemHeight;
    if (!IsSeparator(item)) {
      width = std::max(width, kTextIndent + TextWidth(host_, ParseMenuText(item.text).text) + kRightPadding);
    }
  }
  height += kBorder;
  const SDL_Point hostSize = host_.LaidOutSize();
  // Kept inside the window, which is all we can draw on.
  const int x = std::clamp(at.x, 0, std::max(hostSize.x - width, 0));
  // The inner max keeps the upper bound from going below 0, which std::clamp requires; a menu
  // taller than the window starts at 0. A 55-high menu asked for at 180 in a 200-high window moves
  // up to 145.
  const int y = std::clamp(at.y, 0, std::max(hostSize.y - height, 0));
  bounds_ = {x, y, width, height};
}

SDL_Rect PopupMenu::ItemRect(std::size_t index) const {
  const int height = IsSeparator(items_[index]) ? kSeparatorHeight : kItemHeight;
  return {bounds_.x + kBorder, bounds_.y + tops_[index], bounds_.w - 2 * kBorder, height};
}

// Separators, the border and points outside the menu all give -1, which Choose ignores.
int PopupMenu::ItemAt(SDL_Point point) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const SDL_Rect r = ItemRect(i);
    if (!IsSeparator(items_[i]) && SDL_PointInRect(&point, &r)) return static_cast<int>(i);
  }
  return -1;
}

// The overlay must be taken off before returning, since the host would otherwise keep pointing at
// a menu the caller may destroy. A quit request ends the loop without a choice.
unsigned PopupMenu::Track() {
  if (items_.empty()) return 0;
  const platform::ModalBoxScope modal;
  host_.SetOverlay(this);
  WindowSystem::Get().RunLoop([this] { return !done_ && !WindowSystem::Get().QuitRequested(); },
                              [this](const SDL_Event& event) { return HandleEvent(event); });
  host_.SetOverlay(nullptr);
  return chosen_;
}

void PopupMenu::Choose(int index) {
  if (index < 0) return;
  chosen_ = items_[static_cast<std::size_t>(index)].id;
  done_ = true;
}

void PopupMenu::Dismiss() { done_ = true; }

bool PopupMenu::HandleEvent(const SDL_Event& event) {
  const auto onHost = [this](Uint32 windowId) { return windowId == host_.Id(); };
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      if (!onHost(event.motion.windowID)) return true;
      const int item = ItemAt(host_.EventToLaidOut(event.motion.x, event.motion.y));
      if (item != highlighted_) host_.Invalidate();
      highlighted_ = item;
      return true;
    }
    case SDL_MOUSEBUTTONDOWN: {
      const SDL_Point p = host_.EventToLaidOut(event.button.x, event.button.y);
      // A press inside does nothing yet, because the entry is chosen on release. A press outside
      // closes the menu and is still swallowed, so it doesn't also act on what lies beneath.
      if (!onHost(event.button.windowID) || !SDL_PointInRect(&p, &bounds_)) Dismiss();
      return true;
    }
    case SDL_MOUSEBUTTONUP:
      if (onHost(event.button.windowID)) Choose(ItemAt(host_.EventToLaidOut(event.button.x, event.button.y)));
      return true;
    case SDL_KEYDOWN:
      // The result is dropped on purpose of modality: keys that mean nothing to the menu are
      // swallowed too.
      HandleKey(event.key.keysym.sym);
      return true;
    case SDL_KEYUP:
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_CLOSE) Dismiss();
      // Reported as not taken even after a dismissal, so the window event can still get its
      // ordinary handling.
      return false;
    default:
      return false;
  }
}

bool PopupMenu::HandleKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: Dismiss(); return true;
    case SDLK_UP: MoveHighlight(-1); return true;
    case SDLK_DOWN: MoveHighlight(1); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: Choose(highlighted_); return true;
    default: break;
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!IsSeparator(items_[i]) && ParseMenuText(items_[i].text).accessKey == static_cast<char>(key)) {
      Choose(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

void PopupMenu::MoveHighlight(int step) {
  const int count = static_cast<int>(items_.size());
  int index = highlighted_;
  for (int tried = 0; tried < count; ++tried) {
    // Adding count keeps the remainder from going negative. With three entries, up from 0 gives (0
    // - 1 + 3) % 3 = 2. With nothing highlighted, -1 counts as 0 when going up, so up lands on the
    // last entry and down on the first.
    index = ((index < 0 && step < 0 ? 0 : index) + step + count) % count;
    if (!IsSeparator(items_[static_cast<std::size_t>(index)])) break;
  }
  highlighted_ = index;
  host_.Invalidate();
}

void PopupMenu::Paint(Painter& painter) {
  const gfx::PixelRect outer{bounds_.x, bounds_.y, bounds_.x + bounds_.w, bounds_.y + bounds_.h};
  painter.FillRect(outer, theme::kFace);
  painter.DrawEdge(outer, Edge::kRaised);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const SDL_Rect r = ItemRect(i);
    const gfx::PixelRect rect{r.x, r.y, r.x + r.w, r.y + r.h};
    if (IsSeparator(items_[i])) {
      painter.DrawEdge({rect.left + 1, rect.top + 3, rect.right - 1, rect.top + 5}, Edge::kSunkenThin);
      continue;
    }
    const bool lit = static_cast<int>(i) == highlighted_;
    if (lit) painter.FillRect(rect, theme::kMenuHighlight);
    const SDL_Color color = lit ? theme::kMenuHighlightText : theme::kText;
    const MenuLabel label = ParseMenuText(items_[i].text);
    const gfx::PixelRect textRect{rect.left + kTextIndent, rect.top, rect.right, rect.bottom};
    painter.DrawText(label.text, textRect, kDtLeft | kDtVCenter | kDtSingleLine, color);
    if (items_[i].checked) {
      const gfx::PixelRect markRect{rect.left, rect.top, rect.left + kTextIndent, rect.bottom};
      painter.DrawText(kCheckMark, markRect, kDtCenter | kDtVCenter | kDtSingleLine, color);
    }
    if (label.accessIndex >= 0) {
      const SDL_Point before = painter.MeasureText(label.text.substr(0, static_cast<std::size_t>(label.accessIndex)));
      const SDL_Point key = painter.MeasureText(label.text.substr(static_cast<std::size_t>(label.accessIndex), 1));
      // The text is centred in its row, so its bottom lies at half the sum of both heights; the
      // line sits two pixels above that. A 22-high row with 16-high text puts it at 19 - 2 = 17.
      const int underline = rect.top + (rect.Height() + key.y) / 2 - 2;
      painter.DrawLine(textRect.left + before.x, underline, textRect.left + before.x + key.x - 1, underline, color);
    }
  }
}

}  // namespace ui
