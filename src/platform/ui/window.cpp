// Window areas: creation, the tree, geometry, z-order and the default message handling.
#include "platform/ui/window.h"

#include <algorithm>

#include "platform/ui/host_window.h"
#include "platform/ui/painter.h"
#include "platform/ui/theme.h"
#include "platform/ui/window_system.h"

namespace ui {
namespace {

// The right and bottom edges lie outside, so of two touching areas just one gets a point: with
// left 0 and right 10, x 9 is inside and x 10 is not. An empty rectangle holds no point.
bool Contains(const gfx::PixelRect& r, SDL_Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// From here OnDestroy reaches Window's own empty version, since the derived part is already gone.
// A class that needs its override run must call DestroyWindow earlier.
Window::~Window() {
  if (created_) DestroyWindow();
  if (host_ != nullptr) host_->Unregister(this);
}

bool Window::CreateChild(const WindowStyle& style, const gfx::PixelRect& rect, Window* parent, int id) {
  // The parent must be created already, because the child takes its host from it. A refused call
  // changes nothing, so it can be tried again.
  if (created_ || parent == nullptr || !parent->IsWindow() || parent->host_ == nullptr) return false;
  if (rect.Width() < 0 || rect.Height() < 0) return false;
  style_ = style;
  rect_ = rect;
  id_ = id;
  parent_ = parent;
  // The list runs from bottom to top, so a new child starts above its siblings.
  parent->children_.push_back(this);
  Attach(parent->host_);
  created_ = true;
  InvalidateRect();
  return true;
}

bool Window::CreateTopLevel(HostWindow* host, const WindowStyle& style, int width, int height) {
  if (created_ || host == nullptr) return false;
  style_ = style;
  rect_ = {0, 0, width, height};
  Attach(host);
  host->SetRoot(this);
  created_ = true;
  return true;
}

// DestroyTree leaves host_ set, so a window created again in the same host is still registered and
// returns at once; in another host it leaves the old one first.
void Window::Attach(HostWindow* host) {
  if (host_ == host) return;
  if (host_ != nullptr) host_->Unregister(this);
  host_ = host;
  host_->Register(this);
}

// Clears the pointer without calling Unregister, so neither the destructor nor Attach calls that
// host afterwards.
void Window::Detach() { host_ = nullptr; }

void Window::DestroyWindow() {
  if (!created_) return;
  DestroyTree();
  // Only the window the call was made on is taken out of its parent's list; DestroyTree unlinks
  // those below it. parent_ stays set until here, so OnDestroy can still reach the parent.
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    parent_->InvalidateRect();
    parent_ = nullptr;
  }
}

void Window::DestroyTree() {
  // Cleared before the handler runs: a DestroyWindow from inside OnDestroy returns at once, and
  // SetTimer, SetCapture and SetFocus are refused while the window is going.
  created_ = false;
  OnDestroy();
  // A child may be destroyed by our OnDestroy already; work on a copy.
  const std::vector<Window*> children = children_;
  for (Window* child : children) {
    child->DestroyTree();
    child->parent_ = nullptr;
  }
  children_.clear();
  // The timer queue and the capture hold bare pointers to this window and would call through them
  // later. If it has the capture, Forget releases it, so OnCaptureChanged can arrive after
  // OnDestroy.
  WindowSystem::Get().Timers().KillAll(this);
  WindowSystem::Get().Forget(this);
  if (host_ != nullptr) host_->Forget(this);
  frame_ = nullptr;
}

// Climbs to the root by turns with ClientOriginOnScreen, adding each parent's offset and edge: a
// child at left 10 in a parent at screen left 100 with an edge of 2 gets 112.
gfx::PixelRect Window::GetWindowRect() const {
  SDL_Point origin{0, 0};
  if (parent_ != nullptr) origin = parent_->ClientOriginOnScreen();
  return {rect_.left + origin.x, rect_.top + origin.y, rect_.right + origin.x, rect_.bottom + origin.y};
}

gfx::PixelRect Window::GetClientRect() const {
  const int edge = EdgeWidth();
  // Clamped so that edges wider than the window leave an empty client area: a width of 3 with an
  // edge of 2 gives 0, not -1.
  return {0, 0, std::max(rect_.Width() - 2 * edge, 0), std::max(rect_.Height() - 2 * edge, 0)};
}

// The styles add up: all three on a child make 4 pixels. PaintNonClient draws the same edges, so
// the two must change together.
int Window::EdgeWidth() const {
  int edge = 0;
  if (style_.sunkenEdge) edge += 2;
  if (style_.thinSunkenEdge) edge += 1;
  if (style_.border && parent_ != nullptr) edge += 1;
  return edge;
}

SDL_Point Window::ClientOriginOnScreen() const {
  const gfx::PixelRect outer = GetWindowRect();
  const int edge = EdgeWidth();
  return {outer.left + edge, outer.top + edge};
}

SDL_Renderer* Window::Renderer() const { return host_ != nullptr ? host_->Renderer() : nullptr; }

SDL_Rect Window::ShownClientRect() const {
  const gfx::PixelRect client = GetClientRect();
  const SDL_Point origin = ClientOriginOnScreen();
  const SDL_Rect laidOut{origin.x, origin.y, client.Width(), client.Height()};
  return host_ != nullptr ? host_->Shown().Rect(laidOut) : laidOut;
}

SDL_Point Window::FrameSize() const {
  const SDL_Rect shown = ShownClientRect();
  return {shown.w, shown.h};
}

void Window::ShowFrame(SDL_Texture* frame, const gfx::PixelRect& changed) {
  const bool shownBefore = frame_ == frame;
  frame_ = frame;
  if (host_ != nullptr && host_->Painting()) frameShownDuringPaint_ = true;
  // The changed part means something only against the same texture shown before; a different
  // texture may differ everywhere, so everything is painted again.
  if (shownBefore) {
    InvalidateFramePart(frame, changed);
  } else {
    InvalidateRect(false);
  }
}

void Window::ForgetFrame(SDL_Texture* frame) {
  // A frame that has since been replaced is no longer held here, and the newer one must stay.
  if (frame_ == frame) frame_ = nullptr;
}

bool Window::TakeFrameShownDuringPaint() {
  const bool shown = frameShownDuringPaint_;
  frameShownDuringPaint_ = false;
  return shown;
}

Window& Window::TopLevelWindow() {
  Window* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return *top;
}

// When siblings share an id the lowest in the z-order is found, so restacking them can change the
// answer.
Window* Window::GetDlgItem(int id) const {
  const auto found = std::find_if(children_.begin(), children_.end(), [id](Window* w) { return w->id_ == id; });
  return found != children_.end() ? *found : nullptr;
}

void Window::ScreenToClient(gfx::PixelRect& rect) const {
  const SDL_Point origin = ClientOriginOnScreen();
  rect = {rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
}

void Window::ScreenToClient(SDL_Point& point) const {
  const SDL_Point origin = ClientOriginOnScreen();
  point = {point.x - origin.x, point.y - origin.y};
}

SDL_Point Window::ClientToScreen(SDL_Point point) const {
  const SDL_Point origin = ClientOriginOnScreen();
  return {point.x + origin.x, point.y + origin.y};
}

void Window::MoveWindow(int x, int y, int width, int height, bool repaint) {
  if (parent_ != nullptr) parent_->InvalidateRect();
  rect_ = {x, y, x + width, y + height};
  if (repaint) InvalidateRect();
}

void Window::BringWindowToTop() {
  if (parent_ == nullptr) {
    if (host_ != nullptr) host_->Activate();
    return;
  }
  auto& siblings = parent_->children_;
  // This reorders the list that Children() hands out by reference, so do not restack while
  // iterating over it.
  std::erase(siblings, this);
  siblings.push_back(this);
  InvalidateRect();
}

void Window::SendToBottom() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  siblings.insert(siblings.begin(), this);
  InvalidateRect();
}

void Window::SetVisible(bool visible) {
  style_.visible = visible;
  if (parent_ == nullptr && host_ != nullptr) {
    if (visible) {
      host_->Show();
    } else {
      host_->Hide();
    }
  }
  if (parent_ != nullptr) parent_->InvalidateRect();
  InvalidateRect();
}

bool Window::IsWindowVisible() const {
  for (const Window* w = this; w != nullptr; w = w->parent_) {
    if (!w->created_ || !w->style_.visible) return false;
  }
  return true;
}

void Window::EnableWindow(bool enable) {
  style_.disabled = !enable;
  InvalidateRect();
}

// Looks at this window's own flag alone, unlike IsWindowVisible. A disabled parent still keeps the
// mouse from its children, because HitTest does not descend into it.
bool Window::IsWindowEnabled() const { return !style_.disabled; }

void Window::UpdateWindow() {
  // The Painting check keeps a call made during a composition from starting another one inside it.
  if (host_ != nullptr && host_->Dirty() && !host_->Painting()) host_->Compose();
}

// The flag is ignored and no area is passed on: whichever window asks, its whole host is marked.
void Window::InvalidateRect(bool) {
  if (host_ != nullptr) host_->Invalidate();
}

void Window::InvalidateClientPart(const gfx::PixelRect& part) {
  if (host_ == nullptr) return;
  const gfx::PixelRect client = GetClientRect();
  const SDL_Point origin = ClientOriginOnScreen();
  // Clipped in client pixels first, then moved to the screen: with the origin at x 40, a part from
  // -5 to 30 becomes 40 to 70. Scaling to output pixels comes last.
  const int left = std::max(part.left, 0) + origin.x;
  const int top = std::max(part.top, 0) + origin.y;
  const int right = std::min(part.right, client.right) + origin.x;
  const int bottom = std::min(part.bottom, client.bottom) + origin.y;
  if (right <= left || bottom <= top) return;
  const SDL_Rect shown = host_->Shown().Rect({left, top, right - left, bottom - top});
  host_->InvalidatePart({shown.x, shown.y, shown.x + shown.w, shown.y + shown.h});
}

// A frame drawn at the size its client area is shown at changed only in its part; one of another
// size is stretched over the whole area, which is composed again.
void Window::InvalidateFramePart(SDL_Texture* frame, const gfx::PixelRect& part) {
  if (host_ == nullptr) return;
  const SDL_Rect shown = ShownClientRect();
  int width = 0, height = 0;
  // If the query fails, both sizes stay 0, which matches no area with a size, so the whole window
  // is painted again.
  SDL_QueryTexture(frame, nullptr, nullptr, &width, &height);
  if (width != shown.w || height != shown.h) {
    InvalidateRect(false);
    return;
  }
  const int left = std::max(part.left, 0);
  const int top = std::max(part.top, 0);
  const int right = std::min(part.right, width);
  const int bottom = std::min(part.bottom, height);
  if (right <= left || bottom <= top) return;
  // Frame pixels equal output pixels here, so the part is only shifted, not scaled: shown at x 80,
  // a part from 10 to 30 becomes 90 to 110.
  host_->InvalidatePart({shown.x + left, shown.y + top, shown.x + right, shown.y + bottom});
}

void Window::SetWindowText(std::string_view text) {
  // Setting the same text again costs no composition.
  if (text_ == text) return;
  text_ = std::string(text);
  InvalidateRect();
}

void Window::SetCapture() {
  if (created_) WindowSystem::Get().SetCapture(this);
}

void Window::ReleaseCapture() { WindowSystem::Get().ReleaseCapture(); }

Window* Window::GetCapture() { return WindowSystem::Get().Capture(); }

void Window::SetFocus() {
  if (created_ && host_ != nullptr) host_->SetFocus(this);
}

bool Window::HasFocus() const { return host_ != nullptr && host_->Focus() == this; }

bool Window::IsHot() const { return host_ != nullptr && host_->Hot() == this; }

bool Window::SetTimer(unsigned id, unsigned periodMs) {
  if (!created_) return false;
  WindowSystem::Get().Timers().Set(this, id, periodMs);
  return true;
}

void Window::KillTimer(unsigned id) { WindowSystem::Get().Timers().Kill(this, id); }

Window* Window::ChildWindowFromPoint(SDL_Point point) {
  const gfx::PixelRect client = GetClientRect();
  // HitTest does not check the point against the window it starts from, so that happens here.
  if (!Contains(client, point)) return nullptr;
  return HitTest(point);
}

Window* Window::HitTest(SDL_Point pointInClient) {
  // Backwards through the list, so the topmost child is asked first.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Window* child = *it;
    if (!child->style_.visible || !child->IsWindowEnabled() || !Contains(child->rect_, pointInClient)) {
      continue;
    }
    const int edge = child->EdgeWidth();
    // A point at 50 over a child at left 40 with an edge of 2 becomes 8. On the edge itself the
    // result is negative, yet the child can still be hit.
    const SDL_Point inChild{pointInClient.x - child->rect_.left - edge, pointInClient.y - child->rect_.top - edge};
    Window* hit = child->HitTest(inChild);
    // Null means the child and all under the point inside it let the mouse through, so the search
    // goes on to the sibling beneath.
    if (hit != nullptr) return hit;
  }
  return IsTransparentToMouse() ? nullptr : this;
}

bool Window::OnEraseBkgnd(Painter& painter) {
  painter.FillRect(GetClientRect(), theme::kFace);
  return true;
}

void Window::OnPaint(Painter&) {}

void Window::PaintNonClient(Painter& painter) {
  // Coordinates here start at the outer corner, not the client area's. Each one-pixel edge shrinks
  // the rectangle so that the next is drawn inside it.
  gfx::PixelRect r{0, 0, rect_.Width(), rect_.Height()};
  if (style_.border && parent_ != nullptr) {
    painter.FrameRect(r, theme::kFrame);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (style_.thinSunkenEdge) {
    painter.DrawEdge(r, Edge::kSunkenThin);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (style_.sunkenEdge) painter.DrawEdge(r, Edge::kSunken);
}

void Window::OnMouseDown(MouseButton, unsigned, int, int) {}

void Window::OnMouseUp(MouseButton button, unsigned, int x, int y) {
  // Converted to screen coordinates because the request climbs through parents whose client
  // origins differ.
  if (button == MouseButton::kRight) OnContextMenu(ClientToScreen({x, y}));
}

void Window::OnMouseMove(unsigned, int, int) {}

void Window::OnMouseEnter() {}

void Window::OnMouseLeave() {}

void Window::OnTimer(unsigned) {}

// Climbs until an override takes it; at the top-level window an unhandled command is dropped.
void Window::OnCommand(int id, int notifyCode) {
  if (parent_ != nullptr) parent_->OnCommand(id, notifyCode);
}

bool Window::OnContextMenu(SDL_Point screen) { return parent_ != nullptr && parent_->OnContextMenu(screen); }

bool Window::OnKeyDown(SDL_Keycode) { return false; }

bool Window::OnKeyUp(SDL_Keycode) { return false; }

// Destroys the area, not the object. Override it to keep the window open or to ask first.
void Window::OnClose() { DestroyWindow(); }

void Window::OnDestroy() {}

void Window::OnCaptureChanged() {}

}  // namespace ui
