// A window of the ui layer: a rectangle in its parent with an id, styles, a z-order, painting and input.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/sdl_surface_window.h"
#include "platform/ui/styles.h"

namespace ui {

class HostWindow;
class Painter;

// Every window is a child area of one top-level window, or that top-level window itself. Windows never
// own each other: the program's objects own them, and destroying a parent only destroys the areas.
class Window : public platform::SdlSurfaceWindow {
 public:
  Window() = default;
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates a child area; rect is in the parent's client coordinates. Fails when the parent is no
  // window or the rectangle is negative.
  bool CreateChild(const WindowStyle& style, const gfx::PixelRect& rect, Window* parent, int id);
  // Destroys this area and every area inside it; a top-level window disappears from the screen.
  void DestroyWindow();

  // gfx::NativeWindow
  bool IsWindow() const override { return created_; }
  gfx::PixelRect GetWindowRect() const override;
  gfx::PixelRect GetClientRect() const override;
  // platform::SdlSurfaceWindow
  SDL_Renderer* Renderer() const override;
  // The client area's size as its top-level window shows it, scaled or not.
  SDL_Point FrameSize() const override;
  void ShowFrame(SDL_Texture* frame, const gfx::PixelRect& changed) override;
  void ForgetFrame(SDL_Texture* frame) override;

  Window* GetParent() const { return parent_; }
  // This window when it has no parent.
  Window& TopLevelWindow();
  HostWindow* Host() const { return host_; }
  // The direct child with this control id, or null.
  Window* GetDlgItem(int id) const;
  int GetDlgCtrlID() const { return id_; }
  const WindowStyle& Style() const { return style_; }
  const std::vector<Window*>& Children() const { return children_; }  // bottom of the z-order first

  // "Screen" coordinates are the top-level window's client coordinates.
  void ScreenToClient(gfx::PixelRect& rect) const;
  void ScreenToClient(SDL_Point& point) const;
  SDL_Point ClientToScreen(SDL_Point point) const;
  // Thickness of the frame between the outer rectangle and the client area.
  int EdgeWidth() const;

  void MoveWindow(int x, int y, int width, int height, bool repaint = true);
  // Puts this window above its siblings.
  void BringWindowToTop();
  // Puts this window below its siblings.
  void SendToBottom();
  // A top-level window shows or hides its own window on the screen.
  void SetVisible(bool visible);
  bool IsWindowVisible() const;
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  // Paints now what is waiting to be painted.
  void UpdateWindow();
  // The whole window is painted again at the next composition.
  void InvalidateRect(bool erase = true);
  // Only this part of the client area (in client pixels) is: a frame that changed there.
  void InvalidateClientPart(const gfx::PixelRect& part);
  void SetWindowText(std::string_view text);
  const std::string& GetWindowText() const { return text_; }

  // Mouse input goes to this window, wherever the pointer is, until released.
  void SetCapture();
  static void ReleaseCapture();
  static Window* GetCapture();
  void SetFocus();
  bool HasFocus() const;
  bool IsHot() const;

  // Timer events arrive as OnTimer on the UI thread.
  bool SetTimer(unsigned id, unsigned periodMs);
  void KillTimer(unsigned id);

  // The topmost window at this point of the client area that takes the mouse; this window when no
  // child does, null when the point lies outside.
  Window* ChildWindowFromPoint(SDL_Point point);

  // Message handlers. Coordinates are client coordinates; flags the key-state bits.
  // Returns true when the background counts as erased; the default fills it with the face colour.
  virtual bool OnEraseBkgnd(Painter& painter);
  virtual void OnPaint(Painter& painter);
  virtual void OnMouseDown(MouseButton button, unsigned flags, int x, int y);
  // The default passes a right-button release on as a context menu request.
  virtual void OnMouseUp(MouseButton button, unsigned flags, int x, int y);
  virtual void OnMouseMove(unsigned flags, int x, int y);
  virtual void OnMouseEnter();
  virtual void OnMouseLeave();
  virtual void OnTimer(unsigned id);
  // A child's notification (a button click); the default passes it to the parent.
  virtual void OnCommand(int id, int notifyCode);
  // A context menu asked for at a screen point; the default passes it to the parent.
  virtual bool OnContextMenu(SDL_Point screen);
  // Keys reach the focused window first and then its parents until one takes them.
  virtual bool OnKeyDown(SDL_Keycode key);
  virtual bool OnKeyUp(SDL_Keycode key);
  virtual void OnClose();
  virtual void OnDestroy();
  virtual void OnCaptureChanged();
  // Static controls let the mouse through to what lies beneath, like the classic dialog manager.
  virtual bool IsTransparentToMouse() const { return false; }
  virtual bool WantsFocus() const { return false; }
  // Neither a click nor Tab gives this window the keyboard, so no key can press it.
  void RefuseFocus() { refusesFocus_ = true; }
  bool TakesFocus() const { return WantsFocus() && !refusesFocus_; }
  virtual void PaintNonClient(Painter& painter);
  // A window whose painting may spill over its rectangle into its parent's client area.
  virtual bool PaintsBeyondItself() const { return false; }

 protected:
  // The top-level window of a host: the root of its tree, covering the host's whole client area.
  bool CreateTopLevel(HostWindow* host, const WindowStyle& style, int width, int height);
  SDL_Texture* Frame() const { return frame_; }
  bool TakeFrameShownDuringPaint();
  gfx::PixelRect OuterRect() const { return rect_; }

 private:
  friend class HostWindow;
  void Attach(HostWindow* host);
  void Detach();
  void DestroyTree();
  Window* HitTest(SDL_Point pointInClient);
  SDL_Point ClientOriginOnScreen() const;
  // The client area where the top-level window shows it, in its output's pixels.
  SDL_Rect ShownClientRect() const;
  // A part of a frame shown in the client area, in the frame's pixels.
  void InvalidateFramePart(SDL_Texture* frame, const gfx::PixelRect& part);

  Window* parent_ = nullptr;
  std::vector<Window*> children_;
  HostWindow* host_ = nullptr;
  gfx::PixelRect rect_{};  // in the parent's client coordinates
  int id_ = 0;
  WindowStyle style_;
  std::string text_;
  bool created_ = false;
  SDL_Texture* frame_ = nullptr;
  bool frameShownDuringPaint_ = false;
  bool refusesFocus_ = false;
};

}  // namespace ui
