// A top-level SDL window with its renderer: it composes its tree of windows and routes input into it.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/raster/dirty_region.h"
#include "platform/ui/font.h"
#include "platform/ui/scaling.h"
#include "platform/ui/text_cache.h"

namespace ui {

class Painter;
class Window;

// Drawn over the whole tree, such as an open menu.
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void Paint(Painter& painter) = 0;
};

class HostWindow {
 public:
  // The window starts hidden. Null when SDL cannot make a window or a renderer.
  static std::unique_ptr<HostWindow> Create(std::string_view caption, int width, int height, HostWindow* owner);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  SDL_Window* SdlWindow() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  Uint32 Id() const { return id_; }
  HostWindow* Owner() const { return owner_; }
  Window* Root() const { return root_; }
  TextCache& Text() const { return *text_; }
  void SetRoot(Window* root) { root_ = root; }

  // Every window on this host registers, so that none keeps a pointer to a host that is gone.
  void Register(Window* window);
  void Unregister(Window* window);
  // A window is being destroyed: it loses focus, hover and capture.
  void Forget(Window* window);

  void Invalidate() { dirty_ = true; }
  // Only this part (in the pixels the window is shown at, its renderer's output) needs composing
  // again; empty parts are left out.
  void InvalidatePart(const gfx::PixelRect& part);
  bool Dirty() const { return dirty_ || !changedParts_.Empty(); }
  bool Painting() const { return painting_; }
  // Paints every window in z-order and presents once; where only parts changed and the renderer
  // draws into the window's own pixels, only those parts are painted and handed to the display, at
  // any scaling.
  // Returns how long presenting took, round trip to the display included.
  std::chrono::steady_clock::duration Compose();

  void Show();
  void Hide();
  // A modal box's owner takes no input while the box is open; it still paints and its timers run.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }
  void Activate();
  void SetIcon(SDL_Surface* icon);
  // The title bar's text.
  void SetTitle(std::string_view title);

  // The window may be resized, and F11 or Alt+Enter switch it to full screen and back; its whole
  // tree is then drawn scaled to fit, centred, and the mouse mapped back.
  void AllowScaling();
  void ToggleFullScreen();
  bool IsFullScreen() const;
  // The size the window's tree is laid out at: its root's, whatever size the window is shown at.
  SDL_Point LaidOutSize() const;
  // A point of an SDL event on this window, in the laid-out pixels of its tree.
  SDL_Point EventToLaidOut(int x, int y) const;
  // How the tree lands on the window as it is shown now.
  const Scaling& Shown() const { return scaling_; }

  Window* Focus() const { return focus_; }
  void SetFocus(Window* window);
  Window* Hot() const { return hot_; }
  void SetOverlay(Overlay* overlay);

  void HandleEvent(const SDL_Event& event);

 private:
  HostWindow(SDL_Window* window, SDL_Renderer* renderer, HostWindow* owner);
  // Each returns how long presenting took, as Compose.
  std::chrono::steady_clock::duration ComposeWhole();
  std::chrono::steady_clock::duration ComposeParts(const std::vector<gfx::PixelRect>& parts);
  // As SDL_RenderPresent, or only the parts painted.
  std::chrono::steady_clock::duration PresentWhole();
  std::chrono::steady_clock::duration PresentParts(const std::vector<SDL_Rect>& painted);
  void PaintOverlay(const SDL_Rect& clip);
  void PaintTree(Window& window, SDL_Point parentClient, const SDL_Rect& clip);
  void HandleMouseButton(const SDL_MouseButtonEvent& event, bool down);
  void HandleMouseMotion(const SDL_MouseMotionEvent& event);
  void HandleKey(SDL_Keycode key, bool down);
  bool IsFullScreenKey(const SDL_KeyboardEvent& event) const;
  void UpdateScaling();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  Window* MouseTarget(SDL_Point screen);
  void SetHot(Window* window);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Uint32 id_;
  HostWindow* owner_;
  Window* root_ = nullptr;
  Font font_;
  std::unique_ptr<TextCache> text_;
  std::vector<Window*> windows_;
  Window* focus_ = nullptr;
  Window* hot_ = nullptr;
  Overlay* overlay_ = nullptr;
  Scaling scaling_;
  bool scalable_ = false;
  SDL_Point windowedSize_{0, 0};  // the window's size before it went full screen
  bool dirty_ = true;
  platform::DirtyRegion changedParts_;
  // The software renderer draws into the window's pixels, which stay as they are between presents.
  bool presentsInParts_;
  bool painting_ = false;
  bool enabled_ = true;
  // The X server unmapped the window and SDL has not reported it hidden.
  bool unmappedUnseen_ = false;
};

}  // namespace ui
