// Dialogs from templates: controls, modal runs, the dialog keys and the system menu.
#include "platform/ui/dialog.h"

#include <optional>

#include "platform/sdl/modal_box_scope.h"
#include "platform/ui/check_box.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/group_box.h"
#include "platform/ui/picture.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/push_button.h"
#include "platform/ui/resource_set.h"
#include "platform/ui/slider.h"
#include "platform/ui/static_text.h"
#include "platform/ui/window_system.h"

namespace ui {

// Opens a dialog from its template, builds its controls and turns clicks, keys and menu choices
// into commands. RunModal and Create both open the window, build the controls and then call
// OnOpen, which fills them from the fields. One TransferValues override serves both directions, as
// the transfer's toFields flag decides which way each value goes. Commands meet in OnCommand, and
// EndDialog only records the result, which RunModal's loop notices.
void TransferCheck(ValueTransfer& transfer, int id, int& value) {
  if (transfer.toFields) {
    value = transfer.dialog.IsChecked(id) ? 1 : 0;
  } else {
    transfer.dialog.SetChecked(id, value != 0);
  }
}

Dialog::~Dialog() {
  // The areas go before the window that composes them.
  if (IsWindow()) DestroyWindow();
  controls_.clear();
}

// A template given to the constructor wins over the resource of the same id. The pointer may aim
// into ownTemplate_, so it is only good while this dialog lives.
const DialogTemplate* Dialog::FindTemplate() const {
  return ownTemplate_ ? &*ownTemplate_ : ResourceSet::Current().FindDialog(templateId_);
}

int Dialog::RunModal() {
  const DialogTemplate* dialog = FindTemplate();
  if (dialog == nullptr || IsWindow()) return kModalDestroyed;
  HostWindow* owner = WindowSystem::Get().ActiveHost();
  if (!OpenTopLevel(*dialog, owner)) return kModalDestroyed;
  SetWindowText(dialog->caption);
  BuildControls(*dialog);
  // Reset before OnOpen, so that OnOpen may already call EndDialog; the window is then never shown
  // and no loop runs. The result stays kModalDestroyed unless EndDialog replaces it.
  ended_ = false;
  result_ = kModalDestroyed;
  // Over another window this is a modal box: its owner takes no input and the keyboard goes quiet.
  std::optional<platform::ModalBoxScope> modalBox;
  if (owner != nullptr) {
    owner->SetEnabled(false);
    modalBox.emplace();
  }
  if (OnOpen()) FocusFirstTabStop();
  if (IsWindow() && !ended_) {
    SetVisible(true);
    WindowSystem& system = WindowSystem::Get();
    system.RunLoop([&] {
      // A quit request ends the dialog directly, not through OnCancel, so an override cannot keep
      // it open. Nested modal dialogs each see the request and unwind in turn.
      if (system.QuitRequested() && !ended_) EndDialog(kIdCancel);
      return IsWindow() && !ended_;
    });
  }
  if (IsWindow()) DestroyWindow();
  if (owner != nullptr) {
    // The owner ignores mouse and keyboard while disabled, so it is enabled again before it is
    // activated.
    owner->SetEnabled(true);
    owner->Activate();
  }
  return result_;
}

bool Dialog::Create(unsigned templateId, Window* parent) {
  const DialogTemplate* dialog = ResourceSet::Current().FindDialog(templateId);
  if (dialog == nullptr || IsWindow()) return false;
  templateId_ = templateId;
  // A template of 200 by 80 units becomes 200 * 6 / 4 = 300 by 80 * 13 / 8 = 130 pixels.
  const gfx::PixelRect rect{0, 0, DialogUnitsToPixelsX(dialog->width), DialogUnitsToPixelsY(dialog->height)};
  if (parent == nullptr) {
    if (!OpenTopLevel(*dialog, nullptr)) return false;
    SetVisible(true);
  } else if (!CreateChild(dialog->style, rect, parent, 0)) {
    return false;
  }
  SetWindowText(dialog->caption);
  BuildControls(*dialog);
  // A child dialog leaves the focus where it is.
  if (OnOpen() && parent == nullptr) FocusFirstTabStop();
  return true;
}

bool Dialog::OpenTopLevel(const DialogTemplate& dialog, HostWindow* owner) {
  const int width = DialogUnitsToPixelsX(dialog.width);
  const int height = DialogUnitsToPixelsY(dialog.height);
  // Controls of an earlier run are kept until here. They must go before host_ is replaced, which
  // destroys the renderer their textures belong to.
  controls_.clear();
  host_ = HostWindow::Create(dialog.caption, width, height, owner);
  return host_ && CreateTopLevel(host_.get(), dialog.style, width, height);
}

bool Dialog::BuildControls(const DialogTemplate& dialog) {
  bool all = true;
  for (const ControlTemplate& control : dialog.controls) {
    std::unique_ptr<Window> window = MakeControl(control);
    window->SetWindowText(control.text);
    WindowStyle style = control.style;
    style.visible = true;
    if (!window->CreateChild(style, DialogUnitsToPixels(control.rect), this, control.id)) {
      // A control that cannot be created is freed and left out, and the others are still built.
      all = false;
      continue;
    }
    // The first control of a template lies on top, as the dialog manager stacks them.
    window->SendToBottom();
    if (auto* picture = dynamic_cast<Picture*>(window.get())) picture->LoadAndFit();
    // controls_ keeps the template's order, which decides the first Tab stop and which default
    // button is found first.
    controls_.push_back(std::move(window));
  }
  return all;
}

std::unique_ptr<Window> Dialog::MakeControl(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::kPushButton: return std::make_unique<PushButton>(false);
    case ControlKind::kDefaultPushButton: return std::make_unique<PushButton>(true);
    case ControlKind::kAutoCheckBox: return std::make_unique<CheckBox>();
    case ControlKind::kGroupBox: return std::make_unique<GroupBox>();
    case ControlKind::kBitmap:
    case ControlKind::kIcon: return std::make_unique<Picture>(control.imageId);
    case ControlKind::kSlider: return std::make_unique<Slider>();
    case ControlKind::kStaticText: break;
  }
  return std::make_unique<StaticText>();
}

// Destroys nothing, so a handler can go on using the controls after calling this; RunModal closes
// the window once its loop sees ended_.
void Dialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
}

bool Dialog::OnOpen() {
  ShowFields();
  return true;
}

void Dialog::OnOK() {
  if (ReadControls()) EndDialog(kIdOk);
}

void Dialog::OnCancel() { EndDialog(kIdCancel); }

void Dialog::OnHelp() {}

void Dialog::OnSysCommand(unsigned id, long) {
  // The low four bits are masked off before comparing: 0xF063 & 0xFFF0 is 0xF060, so it closes the
  // window too.
  if ((id & 0xFFF0) == kScClose) OnClose();
}

void Dialog::TransferValues(ValueTransfer&) {}

bool Dialog::ReadControls() {
  ValueTransfer transfer{*this, true};
  TransferValues(transfer);
  return true;
}

void Dialog::ShowFields() {
  ValueTransfer transfer{*this, false};
  TransferValues(transfer);
}

void Dialog::SetChecked(int id, bool checked) {
  // The cast gives null for a control of another kind as well, so such an id is ignored.
  if (auto* box = dynamic_cast<CheckBox*>(GetDlgItem(id))) box->SetChecked(checked);
}

bool Dialog::IsChecked(int id) const {
  const auto* box = dynamic_cast<const CheckBox*>(GetDlgItem(id));
  return box != nullptr && box->IsChecked();
}

void Dialog::OnCommand(int id, int notifyCode) {
  if (notifyCode != kBnClicked) return;
  if (id == kIdOk) OnOK();
  if (id == kIdCancel) OnCancel();
}

// Closing runs as a click on Cancel, so overrides of OnCommand and OnCancel see it, even in a
// dialog with no Cancel button.
void Dialog::OnClose() { OnCommand(kIdCancel, kBnClicked); }

bool Dialog::OnKeyDown(SDL_Keycode key) {
  // Only the top-level dialog handles the dialog keys; a child dialog's keys pass up to it.
  if (GetParent() != nullptr) return false;
  switch (key) {
    case SDLK_ESCAPE: OnCommand(kIdCancel, kBnClicked); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return PressEnter();
    case SDLK_TAB: MoveFocus(); return true;
    case SDLK_F1: OnHelp(); return true;
    default: return false;
  }
}

bool Dialog::PressEnter() {
  // The focused push button, else the default one, else the OK command.
  auto* focused = Host() != nullptr ? dynamic_cast<PushButton*>(Host()->Focus()) : nullptr;
  // CheckBox derives from PushButton, so without the second cast Enter would toggle a focused
  // check box instead of pressing the default button.
  if (focused != nullptr && dynamic_cast<CheckBox*>(focused) == nullptr) {
    focused->Click();
    return true;
  }
  if (PushButton* button = DefaultButton()) {
    button->Click();
    return true;
  }
  OnCommand(kIdOk, kBnClicked);
  return true;
}

std::vector<Window*> Dialog::FocusableWindows() {
  std::vector<Window*> found;
  // The stack is filled in reverse so that windows pop in child order, each parent before its
  // children: A with A1 and A2, then B, gives A, A1, A2, B. A hidden or disabled window is skipped
  // with everything inside it.
  std::vector<Window*> pending(Children().rbegin(), Children().rend());
  while (!pending.empty()) {
    Window* w = pending.back();
    pending.pop_back();
    if (!w->IsWindowVisible() || !w->IsWindowEnabled()) continue;
    if (w->TakesFocus() && w->Style().tabStop) found.push_back(w);
    pending.insert(pending.end(), w->Children().rbegin(), w->Children().rend());
  }
  return found;
}

void Dialog::FocusFirstTabStop() {
  // Only this dialog's own controls: a child dialog inside it is a panel, not a place to start.
  for (const auto& control : controls_) {
    if (control->IsWindowVisible() && control->TakesFocus() && control->Style().tabStop) {
      control->SetFocus();
      return;
    }
  }
}

void Dialog::MoveFocus() {
  const std::vector<Window*> focusable = FocusableWindows();
  if (focusable.empty() || Host() == nullptr) return;
  // Stays 0 when the focus is on none of these windows, so Tab then goes to the first. From the
  // last of three, (2 + 1) % 3 wraps to 0.
  std::size_t next = 0;
  for (std::size_t i = 0; i < focusable.size(); ++i) {
    if (focusable[i] == Host()->Focus()) next = (i + 1) % focusable.size();
  }
  focusable[next]->SetFocus();
}

PushButton* Dialog::DefaultButton() {
  for (const auto& control : controls_) {
    auto* button = dynamic_cast<PushButton*>(control.get());
    if (button != nullptr && button->IsDefault() && button->IsWindow()) return button;
  }
  return nullptr;
}

bool Dialog::OnContextMenu(SDL_Point screen) {
  if (GetParent() != nullptr) return Window::OnContextMenu(screen);
  if (systemMenu_.VisibleItems().empty() || Host() == nullptr) return false;
  PopupMenu popup(systemMenu_, *Host(), screen);
  const unsigned chosen = popup.Track();
  // The choice goes through the virtual OnSysCommand, where a subclass handles its own entries; 0
  // means there is no command to run.
  if (chosen != 0) OnSysCommand(chosen, 0);
  return true;
}

}  // namespace ui
