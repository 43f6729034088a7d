// A view window: a child area in place of a dialog placeholder that hosts one viewport and forwards the mouse.
#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/static_text.h"
#include "platform/ui/window.h"
#include "views/render_viewport.h"

class ViewWindow : public ui::Window {
 public:
  // externalRefresh: painting never draws the viewport; frames come only from Refresh.
  explicit ViewWindow(bool externalRefresh_) : externalRefresh(externalRefresh_) {}

  // Takes the place, styles and id of the parent's control id. False, without a message, when the
  // parent has no such control; false with a message when this window cannot be created.
  bool ReplaceDialogControl(ui::Window* parent, int id);
  // Initialises v on this window and hosts it; false with a message when that fails.
  bool AttachViewport(RenderViewport* v);
  // Draws one frame now, or shows the placeholder picture again when no viewport is attached.
  void Refresh();
  // A player's camera: its edge in the player's colour and a label in its top-left corner.
  void MarkAsPlayers(SDL_Color colour, SDL_Color textColour, std::string_view label);
  void PaintNonClient(ui::Painter& painter) override;
  const ui::StaticText& Label() const { return label_; }

  bool OnEraseBkgnd(ui::Painter& painter) override;
  void OnPaint(ui::Painter& painter) override;
  void OnMouseDown(ui::MouseButton button, unsigned flags, int x, int y) override;
  void OnMouseUp(ui::MouseButton button, unsigned flags, int x, int y) override;
  void OnMouseMove(unsigned flags, int x, int y) override;
  // Another window took the mouse (a message box): for the viewport, every button is up.
  void OnCaptureChanged() override;

  RenderViewport* viewport = nullptr;  // not owned
  bool externalRefresh;

 private:
  void PaintPlaceholder(ui::Painter& painter);
  void DrawFrame();

  // From a press here until the last button is up, so that every release of the drag reaches the viewport.
  bool holdsDrag_ = false;
  std::optional<SDL_Color> edgeColour_;
  ui::StaticText label_;
};

// Creates dialog from its template as a child of parent in place of the placeholder control.
void CreateControlDialog(ui::Window* parent, int placeholderId, unsigned templateId, ui::Dialog* dialog);
