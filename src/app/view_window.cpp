// View windows: placeholder replacement, viewport hosting, the placeholder picture and mouse forwarding.
#include "app/view_window.h"

#include "app/game_resources.h"
#include "platform/ui/host_window.h"
#include "platform/ui/painter.h"
#include "platform/ui/text_cache.h"
#include "base/inherited_texts.h"
#include "report/process_messages.h"

namespace {

constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr unsigned kHeldButtons = ui::kMkLButton | ui::kMkRButton | ui::kMkMButton;

}  // namespace

bool ViewWindow::ReplaceDialogControl(ui::Window* parent, int id) {
  ui::Window* control = parent != nullptr ? parent->GetDlgItem(id) : nullptr;
  if (control == nullptr) return false;
  ui::WindowStyle style = control->Style();
  style.visible = true;
  gfx::PixelRect rect = control->GetWindowRect();
  control->DestroyWindow();
  parent->ScreenToClient(rect);
  const bool created = CreateChild(style, rect, parent, id);
  // Later replacements lie above earlier ones where they overlap.
  BringWindowToTop();
  if (!created) {
    report::ShowMessageBox(parent, "UIWindow creations failed!", "UIWindow::ReplaceDialogControl",
                           report::MessageIcon::Stop);
  }
  return created;
}

bool ViewWindow::AttachViewport(RenderViewport* v) {
  if (v == viewport) return true;
  if (v != nullptr && v->Initialize(this)) {
    viewport = v;
    return true;
  }
  report::ShowMessageBox(this, texts::kViewNotAttached, "UIWindow::AttachViewport", report::MessageIcon::Stop);
  return false;
}

void ViewWindow::Refresh() {
  if (!IsWindow()) return;
  if (viewport != nullptr) {
    DrawFrame();
  } else {
    // Only asks for a repaint; the placeholder itself is drawn when OnPaint runs.
    InvalidateRect(true);
  }
}

void ViewWindow::MarkAsPlayers(SDL_Color colour, SDL_Color textColour, std::string_view label) {
  edgeColour_ = colour;
  InvalidateRect();
  if (!label_.IsWindow()) {
    // As wide as the text and a little more; the mouse passes through it to the camera's drag.
    label_.CreateChild({.visible = true, .align = ui::TextAlign::kCentre}, {0, 0, 1, 1}, this, 0);
  }
  const ui::TextCache* text = Host() != nullptr ? &Host()->Text() : nullptr;
  const SDL_Point size = text != nullptr ? text->Measure(label) : SDL_Point{0, 0};
  label_.MoveWindow(0, 0, size.x + 8, size.y + 1);
  label_.SetWindowText(label);
  label_.SetColours(textColour, colour);
}

void ViewWindow::PaintNonClient(ui::Painter& painter) {
  if (!edgeColour_) {
    ui::Window::PaintNonClient(painter);
    return;
  }
  const gfx::PixelRect outer = GetWindowRect();
  for (int inset = 0; inset < EdgeWidth(); ++inset) {
    painter.FrameRect({inset, inset, outer.Width() - inset, outer.Height() - inset}, *edgeColour_);
  }
}

void ViewWindow::DrawFrame() {
  viewport->BeginFrame();
  viewport->DrawScene();
  viewport->EndFrame();
}

bool ViewWindow::OnEraseBkgnd(ui::Painter& painter) {
  // The frame on screen stays; erasing would overdraw it.
  if (viewport != nullptr) return true;
  return ui::Window::OnEraseBkgnd(painter);
}

// With a viewport and externalRefresh set, this paints nothing and leaves the window to the next
// Refresh.
void ViewWindow::OnPaint(ui::Painter& painter) {
  if (viewport == nullptr) {
    PaintPlaceholder(painter);
  } else if (!externalRefresh) {
    DrawFrame();
  }
}

void ViewWindow::PaintPlaceholder(ui::Painter& painter) {
  gfx::PixelRect rect = GetWindowRect();
  const int w = rect.Width();
  const int h = rect.Height();
  ScreenToClient(rect);
  painter.FillRect(rect, kBlack);
  painter.DrawLine(0, 0, w, h, kWhite);
  painter.DrawLine(w, 0, 0, h, kWhite);
  // The text in the default colours of a fresh drawing context: black on an opaque white box.
  painter.DrawText("No Render Viewport Attached", rect, ui::kDtCenter | ui::kDtVCenter | ui::kDtSingleLine, kBlack,
                   &kWhite);
}

void ViewWindow::OnMouseDown(ui::MouseButton, unsigned flags, int x, int y) {
  if (viewport == nullptr) return;
  holdsDrag_ = true;
  SetCapture();
  viewport->OnMouseButton(true, flags, x, y);
}

void ViewWindow::OnMouseUp(ui::MouseButton button, unsigned flags, int x, int y) {
  if (viewport == nullptr) return;
  if ((flags & kHeldButtons) == 0) {
    holdsDrag_ = false;
    ReleaseCapture();
  }
  // The release's own button is no longer held; put its bit back so the viewport sees which one it was.
  viewport->OnMouseButton(false, flags | ui::ButtonBit(button), x, y);
  // Only the left button zooms: a right click opens the window's menu here as anywhere else.
  if (button == ui::MouseButton::kRight && (flags & ui::kMkLButton) == 0) ui::Window::OnMouseUp(button, flags, x, y);
}

void ViewWindow::OnCaptureChanged() {
  // Acts only when a drag is cut short: a finished drag has cleared the flag, and a change that
  // leaves the capture here is no loss.
  if (!holdsDrag_ || GetCapture() == this) return;
  holdsDrag_ = false;
  if (viewport != nullptr) viewport->OnMouseButton(false, 0, 0, 0);
}

void ViewWindow::OnMouseMove(unsigned flags, int x, int y) {
  if (viewport != nullptr) viewport->OnMouseMove(flags, x, y);
}

void CreateControlDialog(ui::Window* parent, int placeholderId, unsigned templateId, ui::Dialog* dialog) {
  ui::Window* placeholder = parent->GetDlgItem(placeholderId);
  if (placeholder == nullptr) return;
  gfx::PixelRect rect = placeholder->GetWindowRect();
  parent->ScreenToClient(rect);
  placeholder->DestroyWindow();
  if (!dialog->Create(templateId, parent)) {
    report::ShowMessageBox(parent, "Creation of control Dialog Failed!!", resources::kAppTitle, report::MessageIcon::None);
  }
  dialog->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), true);
  dialog->BringWindowToTop();
  dialog->SetVisible(true);
  dialog->UpdateWindow();
}
