// The Controls dialog: each player's five keys, changed by clicking a field and pressing the new key,
// and which keys the keyboard reports held right now.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/key_field.h"
#include "input/key_bindings.h"
#include "input/key_state.h"
#include "platform/ui/dialog.h"

class ControlsDialog : public ui::Dialog {
 public:
  // The keys held now, whichever window has the keyboard.
  using HeldKeys = std::function<input::KeyState()>;
  ControlsDialog(const input::KeyBindings& bindings, HeldKeys heldKeys);

  // The keys as the dialog shows them: after OK, the ones chosen.
  const input::KeyBindings& Bindings() const { return bindings_; }

  bool OnOpen() override;
  void OnCommand(int id, int notifyCode) override;
  void OnTimer(unsigned id) override;

 protected:
  std::unique_ptr<ui::Window> MakeControl(const ui::ControlTemplate& control) override;

 private:
  void Listen(int field);
  void StopListening();
  void TakeKey(SDL_Keycode key);
  void ShowKeys();
  void ShowHeldKeys();
  void SetStatus(const std::string& text);
  input::KeyPlace KeyOf(int field) const;

  input::KeyBindings bindings_;
  HeldKeys heldKeys_;
  std::array<KeyField*, 2 * input::kCommandCount> fields_{};  // player 1's five, then player 2's
  int listening_ = -1;
};
