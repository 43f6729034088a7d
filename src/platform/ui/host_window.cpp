// Top-level SDL windows: composition of the window tree and routing of SDL's input into it.
#include "platform/ui/host_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/sdl/sdl_target.h"
#include "platform/ui/painter.h"
#include "platform/ui/theme.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"
#include "platform/ui/x11_unmap_notices.h"

namespace ui {
namespace {

// Around a window scaled to fit a screen of other proportions.
constexpr SDL_Color kMargin{16, 16, 20, 255};

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect result{0, 0, 0, 0};
  // Rectangles that do not meet become all zeros, so callers can test the width and height alone.
  if (SDL_IntersectRect(&a, &b, &result) == SDL_FALSE) return {0, 0, 0, 0};
  return result;
}

// Buttons other than these three return false and leave button untouched; HandleMouseButton then
// drops the event.
bool ToButton(Uint8 sdlButton, MouseButton& button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = MouseButton::kLeft; return true;
    case SDL_BUTTON_MIDDLE: button = MouseButton::kMiddle; return true;
    case SDL_BUTTON_RIGHT: button = MouseButton::kRight; return true;
    default: return false;
  }
}

}  // namespace

// Null when the window system is not started, or when SDL gives no window or no renderer.
std::unique_ptr<HostWindow> HostWindow::Create(std::string_view caption, int width, int height, HostWindow* owner) {
  if (!WindowSystem::Get().Started()) return nullptr;
  const std::string title(caption);
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  if (owner != nullptr) {
    // Centred over the owner, as dialog boxes open.
    int ox = 0, oy = 0, ow = 0, oh = 0;
    SDL_GetWindowPosition(owner->window_, &ox, &oy);
    SDL_GetWindowSize(owner->window_, &ow, &oh);
    // An owner at 100 that is 800 wide puts a 300 wide dialog at 100 + 250 = 350. The offset goes
    // negative for a dialog wider than its owner.
    x = ox + (ow - width) / 2;
    y = oy + (oh - height) / 2;
  }
  // Created hidden, so nothing appears before Show is called.
  SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_HIDDEN);
  if (window == nullptr) return nullptr;
  SDL_Renderer* renderer = WindowSystem::Get().Renderers().CreateFor(window);
  if (renderer == nullptr) {
    // No HostWindow owns the window yet, so it has to be destroyed here.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<HostWindow>(new HostWindow(window, renderer, owner));
}

HostWindow::HostWindow(SDL_Window* window, SDL_Renderer* renderer, HostWindow* owner)
    : window_(window),
      renderer_(renderer),
      id_(SDL_GetWindowID(window)),
      owner_(owner),
      presentsInParts_(platform::IsSoftwareRenderer(renderer)) {
  // Without the font the dialogs still work; their texts are missing.
  font_.Open(kDialogFontFamily, kDialogFontPixels);
  // The cache takes the font's handle, so the font is opened first; the handle is null when that
  // failed.
  text_ = std::make_unique<TextCache>(renderer_, font_.Handle());
  WindowSystem::Get().AddHost(this);
}

// The order matters: the windows are detached and the text cache freed while the renderer they
// draw with still exists, and the renderer goes before its window.
HostWindow::~HostWindow() {
  WindowSystem::Get().RemoveHost(this);
  for (Window* window : windows_) window->Detach();
  text_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void HostWindow::Register(Window* window) { windows_.push_back(window); }

void HostWindow::Unregister(Window* window) {
  std::erase(windows_, window);
  Forget(window);
}

// The pointers are cleared directly, not through SetFocus or SetHot, so no callback reaches a
// window on its way out. A root that still is a window stays the root; otherwise the host hides.
void HostWindow::Forget(Window* window) {
  if (focus_ == window) focus_ = nullptr;
  if (hot_ == window) hot_ = nullptr;
  if (root_ == window && !window->IsWindow()) {
    root_ = nullptr;
    Hide();
  }
}

void HostWindow::Show() {
  SDL_ShowWindow(window_);
  Activate();
  dirty_ = true;
}

void HostWindow::Hide() { SDL_HideWindow(window_); }

void HostWindow::Activate() {
  SDL_RaiseWindow(window_);
  // Without a window manager nobody else hands out the keyboard focus.
  SDL_SetWindowInputFocus(window_);
}

void HostWindow::SetIcon(SDL_Surface* icon) {
  if (icon != nullptr) SDL_SetWindowIcon(window_, icon);
}

// A string_view need not end in a null character, which SDL requires, hence the copy.
void HostWindow::SetTitle(std::string_view title) { SDL_SetWindowTitle(window_, std::string(title).c_str()); }

void HostWindow::AllowScaling() {
  scalable_ = true;
  const SDL_Point size = LaidOutSize();
  SDL_SetWindowResizable(window_, SDL_TRUE);
  // The user can shrink the window to half its laid-out size, 640 by 480 to 320 by 240. At least 1
  // is passed because SDL refuses a size of zero.
  SDL_SetWindowMinimumSize(window_, std::max(size.x / 2, 1), std::max(size.y / 2, 1));
}

void HostWindow::ToggleFullScreen() {
  if (IsFullScreen()) {
    SDL_SetWindowFullscreen(window_, 0);
    // A window manager that framed the window afresh while it was full screen (mapped again after
    // an unmap) keeps the full size as the window's own: it goes back to the size it had.
    SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
  } else {
    SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  UpdateScaling();
  dirty_ = true;
}

// SDL's desktop full-screen flag contains this bit, so the test covers that mode as well.
bool HostWindow::IsFullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

// Before there is a root, the renderer's output stands in for the layout.
SDL_Point HostWindow::LaidOutSize() const {
  if (root_ != nullptr) return {root_->OuterRect().Width(), root_->OuterRect().Height()};
  SDL_Point size{0, 0};
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  return size;
}

SDL_Point HostWindow::EventToLaidOut(int x, int y) const {
  if (scaling_.IsIdentity()) return {x, y};
  // Events come in the window's units, which a high-density screen gives fewer than its pixels.
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  if (windowWidth > 0 && windowHeight > 0) {
    // In a window 800 units wide with 1600 pixels of output, x = 100 becomes 200. Multiplying
    // first keeps the integer division from losing the ratio.
    x = x * outputWidth / windowWidth;
    y = y * outputHeight / windowHeight;
  }
  return scaling_.ToLaidOut({x, y});
}

// The text is rasterised afresh at the new size, so it stays sharp instead of being stretched.
void HostWindow::UpdateScaling() {
  SDL_Point output{0, 0};
  SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
  const Scaling scaling = scalable_ ? Scaling::Fit(LaidOutSize(), output) : Scaling();
  if (scaling.Factor() != scaling_.Factor()) {
    font_.Scale(scaling.Factor());
    text_->Rescaled(scaling.Factor());
  }
  // Parts waiting to be composed were found for the old placing.
  if (scaling != scaling_) dirty_ = true;
  scaling_ = scaling;
}

void HostWindow::SetFocus(Window* window) {
  if (focus_ == window) return;
  // Both the old and the new holder repaint, as controls draw a mark while they have the focus.
  if (focus_ != nullptr) focus_->InvalidateRect();
  focus_ = window;
  if (focus_ != nullptr) focus_->InvalidateRect();
}

// The host keeps the bare pointer and paints through it on each composition, so the overlay must
// outlive its stay here; null removes it.
void HostWindow::SetOverlay(Overlay* overlay) {
  overlay_ = overlay;
  dirty_ = true;
}

void HostWindow::InvalidatePart(const gfx::PixelRect& part) {
  // A dirty window is painted whole anyway, so its parts need no record.
  if (!dirty_) changedParts_.Add(part);
}

std::chrono::steady_clock::duration HostWindow::Compose() {
  const std::vector<gfx::PixelRect> parts = changedParts_.Rects();
  changedParts_.Clear();
  if (root_ == nullptr) {
    dirty_ = false;
    return {};
  }
  painting_ = true;
  UpdateScaling();
  const bool whole = dirty_ || !presentsInParts_;
  dirty_ = false;
  SDL_SetRenderTarget(renderer_, nullptr);
  const std::chrono::steady_clock::duration presenting = whole ? ComposeWhole() : ComposeParts(parts);
  painting_ = false;
  return presenting;
}

std::chrono::steady_clock::duration HostWindow::ComposeWhole() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color clear = scaling_.IsIdentity() ? theme::kFace : kMargin;
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  const SDL_Point size = LaidOutSize();
  const SDL_Rect all = scaling_.Rect({0, 0, size.x, size.y});
  PaintTree(*root_, {0, 0}, all);
  PaintOverlay(all);
  SDL_RenderSetClipRect(renderer_, nullptr);
  return PresentWhole();
}

// SDL's software renderer draws what was queued only as it presents, so the drawing is done first
// and presenting is timed on its own.
std::chrono::steady_clock::duration HostWindow::PresentWhole() {
  SDL_RenderFlush(renderer_);
  const auto start = std::chrono::steady_clock::now();
  SDL_RenderPresent(renderer_);
  return std::chrono::steady_clock::now() - start;
}

// Each part painted as composing everything paints it, then only the parts go to the display: a
// frame that changed around two robots sends a few thousand pixels, not the whole window.
std::chrono::steady_clock::duration HostWindow::ComposeParts(const std::vector<gfx::PixelRect>& parts) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // Parts are composed just when the scaling is the identity, so output pixels and laid-out pixels
  // are the same here.
  const SDL_Rect all{0, 0, width, height};
  std::vector<SDL_Rect> painted;
  for (const gfx::PixelRect& part : parts) {
    const SDL_Rect wanted{part.left, part.top, part.Width(), part.Height()};
    const SDL_Rect clip = Intersect(all, wanted);
    if (clip.w <= 0 || clip.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, theme::kFace.r, theme::kFace.g, theme::kFace.b, 255);
    // A fill keeps to the clip, whereas SDL_RenderClear would wipe the whole target, including the
    // parts that are not repainted. Blending is off so that the face colour replaces the old
    // pixels.
    SDL_RenderFillRect(renderer_, &clip);
    PaintTree(*root_, {0, 0}, clip);
    PaintOverlay(clip);
    painted.push_back(clip);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  return PresentParts(painted);
}

std::chrono::steady_clock::duration HostWindow::PresentParts(const std::vector<SDL_Rect>& painted) {
  SDL_RenderFlush(renderer_);
  // As SDL_RenderPresent, nothing goes to a window that is not on the screen.
  const bool shown = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
  // Parts skipped here are not lost: the shown or restored event marks the whole window dirty.
  if (!shown || painted.empty()) return {};
  const auto start = std::chrono::steady_clock::now();
  // This works because SDL's software renderer draws into the window's surface; other renderers
  // take the ComposeWhole path.
  SDL_UpdateWindowSurfaceRects(window_, painted.data(), static_cast<int>(painted.size()));
  return std::chrono::steady_clock::now() - start;
}

void HostWindow::PaintOverlay(const SDL_Rect& clip) {
  if (overlay_ == nullptr) return;
  Painter painter(renderer_, text_.get(), 0, 0, clip, scaling_);
  overlay_->Paint(painter);
}

void HostWindow::PaintTree(Window& window, SDL_Point parentClient, const SDL_Rect& clip) {
  if (!window.Style().visible) return;
  const gfx::PixelRect rect = window.OuterRect();
  const SDL_Rect outer{rect.left + parentClient.x, rect.top + parentClient.y, rect.Width(), rect.Height()};
  // Clips are in the output's pixels, so a part of a scaled window is painted as exactly that part.
  const SDL_Rect outerClip = Intersect(clip, scaling_.Rect(outer));
  if ((outerClip.w <= 0 || outerClip.h <= 0) && !window.PaintsBeyondItself()) return;
  {
    Painter frame(renderer_, text_.get(), outer.x, outer.y, outerClip, scaling_);
    window.PaintNonClient(frame);
  }
  const int edge = window.EdgeWidth();
  const gfx::PixelRect client = window.GetClientRect();
  const SDL_Point origin{outer.x + edge, outer.y + edge};
  const SDL_Rect ownClient{origin.x, origin.y, client.Width(), client.Height()};
  const SDL_Rect clientClip = window.PaintsBeyondItself() ? clip : Intersect(outerClip, scaling_.Rect(ownClient));
  if (clientClip.w <= 0 || clientClip.h <= 0) return;
  Painter painter(renderer_, text_.get(), origin.x, origin.y, clientClip, scaling_);
  // A device's frame is the window's surface: erasing and painting draw over it, if they draw at all.
  painter.DrawTexture(window.Frame(), client);
  window.OnEraseBkgnd(painter);
  window.OnPaint(painter);
  if (window.TakeFrameShownDuringPaint()) {
    painter.Restore();
    painter.DrawTexture(window.Frame(), client);
  }
  const std::vector<Window*> children = window.Children();
  for (Window* child : children) PaintTree(*child, origin, clientClip);
}

// A window that captured the mouse gets the events even when the pointer is outside it, but a
// capture held in another host does not count here.
Window* HostWindow::MouseTarget(SDL_Point screen) {
  Window* capture = WindowSystem::Get().Capture();
  if (capture != nullptr && capture->Host() == this) return capture;
  return root_ != nullptr ? root_->ChildWindowFromPoint(screen) : nullptr;
}

void HostWindow::SetHot(Window* window) {
  if (hot_ == window) return;
  Window* previous = hot_;
  // Changed before the callbacks, so a handler that asks sees the new state. OnMouseLeave may also
  // lead to Forget clearing hot_, which is why it is tested again before OnMouseEnter.
  hot_ = window;
  if (previous != nullptr) previous->OnMouseLeave();
  if (hot_ != nullptr) hot_->OnMouseEnter();
}

void HostWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: HandleMouseButton(event.button, true); break;
    case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button, false); break;
    case SDL_MOUSEMOTION: HandleMouseMotion(event.motion); break;
    case SDL_KEYDOWN:
      if (IsFullScreenKey(event.key)) {
        ToggleFullScreen();
      } else {
        HandleKey(event.key.keysym.sym, true);
      }
      break;
    case SDL_KEYUP: HandleKey(event.key.keysym.sym, false); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_SYSWMEVENT:
      if (IsUnmapNotice(event, window_)) unmappedUnseen_ = true;
      break;
    default: break;
  }
}

void HostWindow::HandleMouseButton(const SDL_MouseButtonEvent& event, bool down) {
  MouseButton button{};
  if (!ToButton(event.button, button)) return;
  WindowSystem& system = WindowSystem::Get();
  // Recorded before the enabled check, so a button released over a disabled window is not left
  // marked as held. It also makes the flags read below include this press.
  system.SetButtonHeld(ButtonBit(button), down);
  if (!enabled_) return;
  const SDL_Point screen = EventToLaidOut(event.x, event.y);
  Window* target = MouseTarget(screen);
  if (target == nullptr) return;
  SDL_Point point = screen;
  target->ScreenToClient(point);
  const unsigned flags = system.KeyStateFlags();
  if (down) {
    // The focus moves before the handler runs, so OnMouseDown already finds its window focused.
    if (target->TakesFocus()) SetFocus(target);
    target->OnMouseDown(button, flags, point.x, point.y);
  } else {
    target->OnMouseUp(button, flags, point.x, point.y);
  }
}

void HostWindow::HandleMouseMotion(const SDL_MouseMotionEvent& event) {
  if (!enabled_) return;
  const SDL_Point screen = EventToLaidOut(event.x, event.y);
  Window* capture = WindowSystem::Get().Capture();
  // While a window here holds the capture, the hot window stays as it was.
  if (capture == nullptr || capture->Host() != this) {
    SetHot(root_ != nullptr ? root_->ChildWindowFromPoint(screen) : nullptr);
  }
  // Looked up again after SetHot, whose enter and leave handlers may have changed the windows or
  // the capture.
  Window* target = MouseTarget(screen);
  if (target == nullptr) return;
  SDL_Point point = screen;
  target->ScreenToClient(point);
  target->OnMouseMove(WindowSystem::Get().KeyStateFlags(), point.x, point.y);
}

// F11, or Alt with either Enter key; a key held down switches once. The game's keys include neither.
bool HostWindow::IsFullScreenKey(const SDL_KeyboardEvent& event) const {
  // In a window that cannot scale, these keys go to the windows like others.
  if (!scalable_ || !enabled_ || event.repeat != 0) return false;
  const SDL_Keycode key = event.keysym.sym;
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  return key == SDLK_F11 || (enter && (event.keysym.mod & KMOD_ALT) != 0);
}

void HostWindow::HandleKey(SDL_Keycode key, bool down) {
  if (!enabled_) return;
  // A key starts at the focused window, or at the root without one, and climbs until a handler
  // returns true. That is how Escape pressed in a button reaches its dialog. After true, w is not
  // touched again, as the handler may have destroyed it.
  for (Window* w = focus_ != nullptr ? focus_ : root_; w != nullptr; w = w->GetParent()) {
    if (down ? w->OnKeyDown(key) : w->OnKeyUp(key)) return;
  }
}

void HostWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      if (enabled_ && root_ != nullptr) root_->OnClose();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      SetHot(nullptr);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The views draw their next frames at the new size.
      UpdateScaling();
      dirty_ = true;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      // SDL saw it go, and asks for full screen again itself as it is shown.
      unmappedUnseen_ = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // Only a window on the screen is exposed: back from an unmap that SDL missed, it lost full
      // screen to the window manager while SDL still counts it full screen.
      if (std::exchange(unmappedUnseen_, false) && IsFullScreen()) AskWindowManagerForFullScreen(window_);
      dirty_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      dirty_ = true;
      break;
    default:
      break;
  }
}

}  // namespace ui
