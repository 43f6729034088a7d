// The control panel's start-up and commands.
#include "app/control_panel.h"

#include "app/game_resources.h"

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
  if (ownLabels_[0] != nullptr && player1ScoreLabel == ownLabels_[0]) player1ScoreLabel = nullptr;
  if (ownLabels_[1] != nullptr && player2ScoreLabel == ownLabels_[1]) player2ScoreLabel = nullptr;
}

ScoreLabels ControlPanel::Labels() { return {&player1Label_, &player2Label_}; }

bool ControlPanel::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  soundEnabled = 1;
  ownLabels_[0] = GetDlgItem(resources::kPlayer1Score);
  ownLabels_[1] = GetDlgItem(resources::kPlayer2Score);
  if (ownLabels_[0] != nullptr) player1ScoreLabel = ownLabels_[0];
  if (ownLabels_[1] != nullptr) player2ScoreLabel = ownLabels_[1];
  UpdateData(false);
  // The match is played on the keyboard: a clicked button must not take it, or Space and Enter press it.
  for (ui::Window* control : Children()) control->RefuseFocus();
  return true;
}

void ControlPanel::DoDataExchange(ui::DataExchange& exchange) {
  ui::DdxCheck(exchange, resources::kSoundCheckBox, soundEnabled);
}

void ControlPanel::OnCommand(int id, int notifyCode) {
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
  const PanelActions taken = pending_;
  pending_ = PanelActions{};
  return taken;
}

void ControlPanel::OnRestart() { pending_.Add(PanelAction::Restart); }

void ControlPanel::OnPause() { pending_.Add(PanelAction::Pause); }

void ControlPanel::OnQuit() { GetTopLevelParent()->DestroyWindow(); }

// The box has ticked itself; the switch follows with the next tick.
void ControlPanel::OnSound() {
  soundEnabled = soundEnabled != 0 ? 0 : 1;
  pending_.Add(PanelAction::Sound);
}
