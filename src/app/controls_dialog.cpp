// The Controls dialog's fields, its refusals and its live view of the held keys.
#include "app/controls_dialog.h"

#include <utility>

#include "app/game_resources.h"
#include "input/key_names.h"
#include "platform/input/sdl_keyboard.h"

namespace {

constexpr unsigned kHeldKeysTimer = 1;
constexpr unsigned kHeldKeysMs = 25;

constexpr const char* kHowTo = "Click a field, then press its new key.";
constexpr const char* kPressKey = "Press a key";

// Fields run through player 0's commands and then player 1's. With five commands, field 7 is
// player 1 (7 / 5) and command 2 (7 % 5).
int PlayerOf(int field) { return field / input::kCommandCount; }
input::Command CommandOf(int field) { return static_cast<input::Command>(field % input::kCommandCount); }

}  // namespace

ControlsDialog::ControlsDialog(const input::KeyBindings& bindings, HeldKeys heldKeys)
    : ui::Dialog(resources::kControlsBox), bindings_(bindings), heldKeys_(std::move(heldKeys)) {}

std::unique_ptr<ui::Window> ControlsDialog::MakeControl(const ui::ControlTemplate& control) {
  // The key fields need their own class, which OnOpen looks for by cast; the other controls are
  // made by the base dialog.
  if (resources::IsKeyField(control.id)) return std::make_unique<KeyField>();
  return ui::Dialog::MakeControl(control);
}

bool ControlsDialog::OnOpen() {
  ui::Dialog::OnOpen();
  for (int field = 0; field < static_cast<int>(fields_.size()); ++field) {
    // Field ids must follow each other from kFirstKeyField, in the order PlayerOf and CommandOf
    // count. A field that is missing stays null, and the methods below skip it.
    fields_[field] = dynamic_cast<KeyField*>(GetDlgItem(resources::kFirstKeyField + field));
    if (fields_[field] != nullptr) fields_[field]->onKey = [this](SDL_Keycode key) { TakeKey(key); };
  }
  ShowKeys();
  SetStatus(kHowTo);
  ShowHeldKeys();
  SetTimer(kHeldKeysTimer, kHeldKeysMs);
  return true;
}

void ControlsDialog::OnCommand(int id, int notifyCode) {
  if (notifyCode == ui::kBnClicked && resources::IsKeyField(id)) {
    const int field = resources::KeyFieldIndex(id);
    // A second click on the listening field gives up and keeps its key; a click on another field
    // moves the listening there.
    if (field == listening_) {
      StopListening();
    } else {
      Listen(field);
    }
    return;
  }
  if (notifyCode == ui::kBnClicked && id == resources::kDefaultsButton) {
    // Stop first: ShowKeys passes over a listening field, which would otherwise go on asking for a
    // key.
    StopListening();
    bindings_ = input::KeyBindings::Defaults();
    ShowKeys();
    return;
  }
  ui::Dialog::OnCommand(id, notifyCode);
}

void ControlsDialog::OnTimer(unsigned id) {
  if (id == kHeldKeysTimer) ShowHeldKeys();
}

void ControlsDialog::Listen(int field) {
  // One field listens at a time; the one before gets its key name back first.
  StopListening();
  if (fields_[field] == nullptr) return;
  listening_ = field;
  fields_[field]->SetListening(true);
  fields_[field]->SetWindowText(kPressKey);
  fields_[field]->SetFocus();
  SetStatus("Press the key for " + input::DescribeUse({PlayerOf(field), CommandOf(field)}) + ", or Esc to keep " +
            input::KeyName(KeyOf(field)) + ".");
}

void ControlsDialog::StopListening() {
  if (listening_ < 0) return;
  fields_[listening_]->SetListening(false);
  // Reset before ShowKeys, which skips the listening field and would leave "Press a key" standing
  // in it.
  listening_ = -1;
  ShowKeys();
  SetStatus(kHowTo);
}

// A key pressed while a field listens: taken, or refused with the reason, the field still listening.
void ControlsDialog::TakeKey(SDL_Keycode key) {
  if (listening_ < 0) return;
  // The key the game reads by scan code, found back from the key the window layer hands over.
  const input::KeyPlace code = platform::KeyPlaceOf(SDL_GetScancodeFromKey(key));
  const int player = PlayerOf(listening_);
  const input::Command command = CommandOf(listening_);
  // Finds who has this key already. A field's own present key is no clash: pressing it again falls
  // through to SetKey and simply ends the listening.
  const input::KeyUse use = bindings_.Find(code);
  // Esc is tested before the other cases, so it ends the listening whatever else holds for it, and
  // can never be bound here.
  if (key == SDLK_ESCAPE) {
    StopListening();
  } else if (code == input::KeyPlace::None) {
    SetStatus("The game cannot read that key; choose another.");
  } else if (input::IsReservedKey(code)) {
    SetStatus(input::KeyName(code) + " cannot be used: the window keeps it for itself.");
  } else if (use.Bound() && (use.player != player || use.command != command)) {
    SetStatus(input::KeyName(code) + " is already " + input::DescribeUse(use) + "; choose another.");
  } else {
    // Only the dialog's own copy changes; the caller reads it through Bindings() and decides what
    // to do with it.
    bindings_.SetKey(player, command, code);
    StopListening();
  }
}

void ControlsDialog::ShowKeys() {
  for (int field = 0; field < static_cast<int>(fields_.size()); ++field) {
    if (fields_[field] == nullptr || field == listening_) continue;
    fields_[field]->SetWindowText(input::KeyName(KeyOf(field)));
  }
}

void ControlsDialog::ShowHeldKeys() {
  // Without a source of held keys an empty state is shown, so no field lights up and the text
  // reads "(none)".
  const input::KeyState held = heldKeys_ ? heldKeys_() : input::KeyState{};
  for (int field = 0; field < static_cast<int>(fields_.size()); ++field) {
    // Uses the bindings as edited so far, so a key just chosen lights its new field at once.
    if (fields_[field] != nullptr) fields_[field]->SetHeld(held.IsDown(KeyOf(field)));
  }
  std::string names;
  for (int index = 1; index < input::kKeyPlaceCount; ++index) {
    const auto key = static_cast<input::KeyPlace>(index);
    if (held.IsDown(key)) names += (names.empty() ? "" : "  ") + input::KeyName(key);
  }
  if (names.empty()) names = "(none)";
  ui::Window* text = GetDlgItem(resources::kHeldKeysText);
  // Runs every 25 ms, so the text is set only when it differs from what stands there.
  if (text != nullptr && text->GetWindowText() != names) text->SetWindowText(names);
}

input::KeyPlace ControlsDialog::KeyOf(int field) const { return bindings_.KeyOf(PlayerOf(field), CommandOf(field)); }

void ControlsDialog::SetStatus(const std::string& text) {
  if (ui::Window* status = GetDlgItem(resources::kControlsStatus)) status->SetWindowText(text);
}
