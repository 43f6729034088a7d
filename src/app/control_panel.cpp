// The control panel's start-up and commands.
#include "app/control_panel.h"

#include "app/game_resources.h"
#include <iterator>
#include <string>

#include "app/player_colours.h"
#include "input/key_names.h"
#include "platform/ui/slider.h"
#include "platform/ui/push_button.h"
#include "platform/ui/static_text.h"

namespace {

// Joins the short names of the four driving keys with single spaces, so keys I, J, K and L bound
// to Forward, Left, Backward and Right read "I J K L".
std::string DrivingKeys(const input::KeyBindings& keys, int player) {
  using input::Command;
  std::string words;
  for (Command command : {Command::Forward, Command::Left, Command::Backward, Command::Right}) {
    words += (words.empty() ? "" : " ") + input::ShortKeyName(keys.KeyOf(player, command));
  }
  return words;
}

}  // namespace

// Shared by the whole program: OnOpen points them at the panel's own labels and the destructor
// takes them back.
ui::Window* player1ScoreLabel = nullptr;
ui::Window* player2ScoreLabel = nullptr;

void SetPlayer1ScoreText(const char* text) {
  if (player1ScoreLabel != nullptr) player1ScoreLabel->SetWindowText(text);
}

void SetPlayer2ScoreText(const char* text) {
  if (player2ScoreLabel != nullptr) player2ScoreLabel->SetWindowText(text);
}

ControlPanel::ControlPanel() : ui::Dialog(resources::kControlPanel) {}

ControlPanel::~ControlPanel() {
  // Cleared only while they still point at this panel's labels. If another panel has opened since
  // and put its own there, those stay in use.
  if (ownLabels_[0] != nullptr && player1ScoreLabel == ownLabels_[0]) player1ScoreLabel = nullptr;
  if (ownLabels_[1] != nullptr && player2ScoreLabel == ownLabels_[1]) player2ScoreLabel = nullptr;
}

ScoreLabels ControlPanel::Labels() { return {&player1Label_, &player2Label_}; }

bool ControlPanel::OnOpen() {
  ui::Dialog::OnOpen();
  soundEnabled = 1;
  ownLabels_[0] = GetDlgItem(resources::kPlayer1Score);
  ownLabels_[1] = GetDlgItem(resources::kPlayer2Score);
  // A label missing from the template leaves the earlier pointer as it was.
  if (ownLabels_[0] != nullptr) player1ScoreLabel = ownLabels_[0];
  if (ownLabels_[1] != nullptr) player2ScoreLabel = ownLabels_[1];
  // Each score box in its player's colour, as the robot is painted.
  for (int player = 0; player < 2; ++player) {
    // The cast gives null both for a missing label and for a control of another type, so such a
    // box just keeps its colours.
    if (auto* box = dynamic_cast<ui::StaticText*>(ownLabels_[player])) {
      box->SetColours(player_colours::TextOn(player), player_colours::Of(player));
    }
  }
  ShowFields();
  // The match is played on the keyboard: a clicked button must not take it, or Space and Enter press it.
  for (ui::Window* control : Children()) control->RefuseFocus();
  return true;
}

void ControlPanel::TransferValues(ui::ValueTransfer& transfer) {
  ui::TransferCheck(transfer, resources::kSoundCheckBox, soundEnabled);
}

void ControlPanel::OnCommand(int id, int notifyCode) {
  // The slider is dealt with before the click test below, as its notify codes are not clicks. Each
  // move is passed on, and dragEnded is true only for the code that ends the drag.
  if (id == resources::kVolumeSlider) {
    const auto* slider = dynamic_cast<const ui::Slider*>(GetDlgItem(id));
    if (slider != nullptr && volumeChanged) volumeChanged(slider->GetPos(), notifyCode == ui::kTbEndTrack);
    return;
  }
  if (notifyCode != ui::kBnClicked) return;
  switch (id) {
    case resources::kRestartButton: OnRestart(); break;
    case resources::kPauseButton: OnPause(); break;
    case resources::kQuitButton: OnQuit(); break;
    case resources::kSoundCheckBox: OnSound(); break;
    default: ui::Dialog::OnCommand(id, notifyCode); break;
  }
}

PanelActions ControlPanel::TakeActions() {
  // Copied and then emptied, so each press is handed out once and the next call starts from
  // nothing.
  const PanelActions taken = pending_;
  pending_ = PanelActions{};
  return taken;
}

void ControlPanel::ShowKeys(const input::KeyBindings& keys) {
  const input::KeyBindings defaults = input::KeyBindings::Defaults();
  constexpr std::size_t kLabels = std::size(resources::kKeyLabels);
  std::string words[kLabels];
  // Start from the template's words for both players, so that going back to the default keys also
  // brings the original words back.
  for (std::size_t i = 0; i < kLabels; ++i) words[i] = resources::kKeyLabels[i].defaultWords;
  // A player's own keys in the same two lines: the four driving keys as W A S D read, then the kick.
  for (int player = 0; player < 2; ++player) {
    if (keys.players[player] == defaults.players[player]) continue;
    // Two labels a player: player 0 fills words 0 and 1, player 1 fills words 2 and 3. kKeyLabels
    // must keep that order.
    words[player * 2] = DrivingKeys(keys, player);
    words[player * 2 + 1] = input::ShortKeyName(keys.KeyOf(player, input::Command::Kick));
  }
  for (std::size_t i = 0; i < kLabels; ++i) {
    if (ui::Window* label = GetDlgItem(resources::kKeyLabels[i].id)) label->SetWindowText(words[i]);
  }
}

void ControlPanel::ShowSound(bool on) {
  // soundEnabled is an int and on a bool, so it is brought to a truth value before comparing. When
  // nothing changed the fields are left alone; this is called every tick.
  if ((soundEnabled != 0) == on) return;
  soundEnabled = on ? 1 : 0;
  ShowFields();
}

void ControlPanel::ShowVolume(int percent) {
  if (auto* slider = dynamic_cast<ui::Slider*>(GetDlgItem(resources::kVolumeSlider))) slider->SetPos(percent);
}

void ControlPanel::OnRestart() {
  // With no question set, Restart goes straight through. The restart itself waits in pending_
  // until TakeActions hands it to the tick.
  if (!confirmRestart || confirmRestart()) pending_.Add(PanelAction::Restart);
}

void ControlPanel::ShowKeysOf(bool player1, bool player2) {
  for (std::size_t i = 0; i < std::size(resources::kKeyLabels); ++i) {
    ui::Window* label = GetDlgItem(resources::kKeyLabels[i].id);
    const bool shown = resources::kKeyLabelPlayer[i] == 0 ? player1 : player2;
    // Only a label whose visibility differs is touched, so calling this again with the same
    // players changes nothing.
    if (label != nullptr && label->IsWindowVisible() != shown) label->SetVisible(shown);
  }
}

void ControlPanel::ShowPaused(bool paused) {
  if (auto* pause = dynamic_cast<ui::PushButton*>(GetDlgItem(resources::kPauseButton))) pause->SetPushed(paused);
}

void ControlPanel::EnableRestart(bool enable) {
  ui::Window* restart = GetDlgItem(resources::kRestartButton);
  if (restart != nullptr && restart->IsWindowEnabled() != enable) restart->EnableWindow(enable);
}


void ControlPanel::OnPause() { pending_.Add(PanelAction::Pause); }

void ControlPanel::OnQuit() {
  // Destroys the whole window at once instead of queueing an action; no cancel result is set on
  // this way out.
  if (!confirmQuit || confirmQuit()) TopLevelWindow().DestroyWindow();
}

// The box has ticked itself; the switch follows with the next tick.
void ControlPanel::OnSound() {
  // Flipped here by hand to match the box, without a transfer of the fields, and the action is
  // queued for the tick.
  soundEnabled = soundEnabled != 0 ? 0 : 1;
  pending_.Add(PanelAction::Sound);
}
