// The control panel: the logo, the two scores, the keys, and Restart, Pause, Quit and the Sound switch.
#pragma once

#include <functional>

#include "app/panel_score_label.h"
#include "game/commands.h"
#include "game/score_labels.h"
#include "input/key_bindings.h"
#include "platform/ui/dialog.h"

// The panel's score labels; null until the panel has been initialised.
extern ui::Window* player1ScoreLabel;
extern ui::Window* player2ScoreLabel;
// Each does nothing while its label does not exist.
void SetPlayer1ScoreText(const char* text);
void SetPlayer2ScoreText(const char* text);

class ControlPanel : public ui::Dialog {
 public:
  ControlPanel();
  // The labels die with the panel; the setters must not reach them afterwards.
  ~ControlPanel() override;

  // The labels the tick writes the scores through.
  ScoreLabels Labels();
  // Restart, Pause and Sound as pressed since the last call, in order: the next tick's panel actions.
  PanelActions TakeActions();
  // The reminder of the keys: the template's words for a player with the default keys, else that
  // player's own keys.
  void ShowKeys(const input::KeyBindings& keys);
  // The Sound box as the sound stands: unticked when the output could not be opened.
  void ShowSound(bool on);
  // The volume slider's place, 0 to 100.
  void ShowVolume(int percent);
  // Only the keys of the players at this keyboard are shown: not those the computer or the other
  // machine drives, nor any in a replay.
  void ShowKeysOf(bool player1, bool player2);
  // Pause drawn held while the match is paused.
  void ShowPaused(bool paused);
  // Restart looks disabled where it does nothing (a replay).
  void EnableRestart(bool enable);

  bool OnOpen() override;
  void TransferValues(ui::ValueTransfer& transfer) override;
  void OnCommand(int id, int notifyCode) override;
  void OnRestart();
  void OnPause();
  void OnQuit();
  void OnSound();

  int soundEnabled = 1;  // exchanged with the Sound check box
  // The volume as the slider is dragged, at once (it is no part of the match), and once more with
  // dragEnded when the drag ends.
  std::function<void(int percent, bool dragEnded)> volumeChanged;
  // Asked before Quit ends the window and before a Restart is passed on; false leaves the match be.
  std::function<bool()> confirmQuit;
  std::function<bool()> confirmRestart;

 private:
  PanelScoreLabel player1Label_{SetPlayer1ScoreText};
  PanelScoreLabel player2Label_{SetPlayer2ScoreText};
  ui::Window* ownLabels_[2] = {nullptr, nullptr};
  PanelActions pending_;
};
