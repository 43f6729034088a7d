// A dialog built from its template: run modally in a top-level window of its own, or as a child area.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/dialog_template.h"
#include "platform/ui/host_window.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

namespace ui {

class Dialog;
class PushButton;

// System command that closes the window, as the close box does.
constexpr unsigned kScClose = 0xF060;

// Moves values between a dialog's fields and its controls.
struct ValueTransfer {
  Dialog& dialog;
  bool toFields;  // true: controls to fields
};

// Moves a check box's state to or from an int used as a bool.
void TransferCheck(ValueTransfer& transfer, int id, int& value);

class Dialog : public Window {
 public:
  explicit Dialog(unsigned templateId) : templateId_(templateId) {}
  // A dialog laid out at run time, such as a message box sized to its text.
  explicit Dialog(DialogTemplate own) : templateId_(own.id), ownTemplate_(std::move(own)) {}
  ~Dialog() override;

  unsigned TemplateId() const { return templateId_; }
  // Opens the dialog in its own window over the active one and returns once it has ended: the
  // EndDialog result, or kModalDestroyed when its window was destroyed, or when it could not open.
  int RunModal();
  // Creates the dialog as a child area of parent, at the top-left, not yet shown unless its template
  // says so; without a parent, in a top-level window of its own that is shown at once. False when
  // there is no such template.
  bool Create(unsigned templateId, Window* parent);
  void EndDialog(int result);
  bool Ended() const { return ended_; }
  int Result() const { return result_; }

  // Once the controls exist, before the dialog is shown: true sends the focus to the first Tab stop.
  virtual bool OnOpen();
  virtual void OnOK();
  virtual void OnCancel();
  // F1.
  virtual void OnHelp();
  virtual void OnSysCommand(unsigned id, long param);
  virtual void TransferValues(ValueTransfer& transfer);
  // The controls' values into the dialog's fields; false when a value is refused.
  bool ReadControls();
  // The dialog's fields shown in its controls.
  void ShowFields();
  // Entries appended here open from a right click on the dialog's background.
  Menu& SystemMenu() { return systemMenu_; }

  // The check box of that id; unchecked when there is none.
  void SetChecked(int id, bool checked);
  bool IsChecked(int id) const;

  void OnCommand(int id, int notifyCode) override;
  bool OnKeyDown(SDL_Keycode key) override;
  void OnClose() override;
  bool OnContextMenu(SDL_Point screen) override;

 protected:
  // The window for one of the template's controls; a dialog with a control of its own makes it here.
  virtual std::unique_ptr<Window> MakeControl(const ControlTemplate& control);

 private:
  const DialogTemplate* FindTemplate() const;
  bool OpenTopLevel(const DialogTemplate& dialog, HostWindow* owner);
  bool BuildControls(const DialogTemplate& dialog);
  bool PressEnter();
  void MoveFocus();
  void FocusFirstTabStop();
  std::vector<Window*> FocusableWindows();
  PushButton* DefaultButton();

  unsigned templateId_;
  std::optional<DialogTemplate> ownTemplate_;
  // Declared before the controls: the controls' textures belong to this window's renderer.
  std::unique_ptr<HostWindow> host_;
  std::vector<std::unique_ptr<Window>> controls_;
  Menu systemMenu_;
  bool ended_ = false;
  int result_ = kModalDestroyed;
};

}  // namespace ui
