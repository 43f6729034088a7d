// The main dialog: owns the match, the three views with their windows, the control panel and the keyboard.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/tick_timing.h"
#include "app/computer_opponent.h"
#include "app/connection_indicator.h"
#include "app/control_panel.h"
#include "app/key_settings.h"
#include "app/match_driver.h"
#include "app/online_play.h"
#include "app/online_game.h"
#include "app/online_setup.h"
#include "app/status_sign.h"
#include "app/view_window.h"
#include "app/watch_play.h"
#include "audio/sample_player.h"
#include "game/game_tick.h"
#include "game/sound_board.h"
#include "game/world.h"
#include "gfx/graphics_host.h"
#include "input/keyboard_commands.h"
#include "input/keyboard_device.h"
#include "input/pad_commands.h"
#include "net/match_progress.h"
#include "platform/ui/dialog.h"
#include "platform/ui/image_file.h"
#include "replay/match_setting.h"
#include "replay/replay.h"
#include "views/field_view.h"
#include "views/game_view.h"

// How the match runs: played (and maybe recorded) from this seed, or a replay played back.
struct MatchPlan {
  std::uint64_t seed = 0;
  std::string recordPath;                // empty: nothing is recorded
  std::optional<replay::Replay> replay;  // set: the replay is played instead of a match
  std::vector<replay::MatchSetting> settings;  // the replay's, read from its texts
  std::optional<computer::Level> computer;  // set: the computer drives player 2 from the start
  std::string player2Program;            // set: this program drives player 2 (--p2 program:PATH)
  std::optional<OnlinePlan> online;      // set: the match is played online
  std::optional<WatchPlan> watch;        // set: a match played elsewhere is watched through the lobby
};

// What the dialog takes from the platform: the game uses SDL's, tests their own.
struct GameServices {
  // The keyboard's input system; null when none can be had.
  std::function<std::unique_ptr<input::InputSystem>()> createInputSystem;
  audio::SamplePlayer* samplePlayer = nullptr;  // not owned
  MatchPlan plan;
  // The gamepads; null: the players have none.
  std::function<std::unique_ptr<input::PadSource>()> createPads;
  // The keys held now, whichever window has the keyboard, for the Controls dialog; null: none shows.
  std::function<input::KeyState()> heldKeys;
  // The settings file that keeps the players' keys; empty: the default keys, never saved.
  std::string settingsPath;
  OnlineConnector openConnection;  // needed only for an online plan
  // The host's public listing at the lobby, told the score and time; null when the room is not listed.
  net::MatchProgress* listedProgress = nullptr;
  // The graphics object the views draw through; null: the game window cannot open.
  GraphicsHost::GraphicsCreator createGraphics;
};

class GameDialog : public ui::Dialog {
 public:
  explicit GameDialog(const GameServices& services);

  bool OnOpen() override;
  void OnTimer(unsigned id) override;
  void OnSysCommand(unsigned id, long param) override;
  // F1 opens the About box, as the system-menu entry does.
  void OnHelp() override;
  // The game window has no OK button; Enter, next to player 2's keys, must not end the match.
  void OnOK() override {}
  // Esc and the close box: a match under way ends only once the player has said so.
  void OnCancel() override;
  void OnPaint(ui::Painter& painter) override;
  // P pauses and resumes; R plays an ended replay again.
  bool OnKeyDown(SDL_Keycode key) override;
  bool OnKeyUp(SDL_Keycode key) override;
  // What the sign over the field says now; empty: no sign.
  std::string WhatIsHappening() const;
  const StatusSign& Sign() const { return statusSign_; }
  const ConnectionIndicator& Connection() const { return connection_; }
  void ReleaseInput();
  // Writes the recorded match, when one was asked for; false with the reason when that fails.
  bool SaveRecording(std::string& error);
  // Tells the other side of an online match that this one has gone; nothing otherwise.
  void LeaveOnlineMatch();
  // Non-zero when an online match of the command line could not start; the dialog's tell it there.
  int ExitStatus() const { return onlineFromDialog_ != nullptr ? 0 : driver_->ExitStatus(); }

  // Members in construction order; they are destroyed in the reverse order.
  ui::SurfacePtr icon;
  // Before the views, so that it outlives their devices.
  GraphicsHost graphicsHost;
  ControlPanel controlPanel;
  World world;
  SoundBoard sounds;
  ViewWindow player1Window{true};
  GameView player1View;
  ViewWindow player2Window{true};
  GameView player2View;
  ViewWindow fieldWindow{true};
  FieldView fieldView;
  std::unique_ptr<input::InputSystem> inputSystem;
  std::unique_ptr<input::KeyboardDevice> keyboard;
  std::unique_ptr<input::PadSource> pads;

 private:
  void AddAboutEntry();
  void AddControlsEntry();
  // The keys and the sound of the settings file; a damaged file is reported by the first tick, over the
  // shown window.
  KeySettings::Settings LoadSettings();
  // Opens the output with the kept Sound switch and volume, and has the panel show them.
  void StartSound(const SoundSettings& kept);
  // The player's changes of the Sound switch and the volume are kept for the next game; what a missing
  // output switched off is not.
  void KeepSoundSwitch();
  void KeepSound(const SoundSettings& next);
  void AddHowToPlayEntry();
  void OpenHowToPlay();
  void AddOnlineEntry();
  // The "Play online..." dialog; the lobby is asked in the background and the match it finds played here.
  void OpenOnline();
  // code empty: host a match; set: join it.
  void AskLobby(const std::string& lobby, const std::optional<std::string>& code, const std::string& publicName);
  // The lobby typed, remembered in the settings file when it changed.
  void KeepLobby(const std::string& lobby);
  // Local play (or the last online match) gives way to the match the lobby found.
  void StartOnline(OnlineSetup::Ready ready);
  // "Watch a match": false, with the reason in a box, when the code or the lobby is missing.
  bool WatchFromDialog(const std::string& lobby, const std::string& typedCode);
  // The match played so far is left, its recording kept, and the world starts anew under a new driver.
  void SwitchDriver(std::unique_ptr<MatchDriver> driver);
  // The dialog's stage from the match's session; an ended match offers the dialog again.
  void FollowOnline();
  // The score and the time played, for the lobby's public list.
  void TellListedProgress();
  // Who is who: each camera's frame and label, "You" on this machine's own online.
  void MarkPlayers(int ownPlayer);
  // The panel's keys: only those of the players at this keyboard.
  void ShowLocalKeys();
  // The sign over the field and the Pause button, as the match stands.
  void ShowWhatIsHappening();
  // A box over the game, with the state behind it written on the sign while it is open.
  void ShowBoxOverGame(const std::string& text, const char* caption, const std::string& stateBehind);
  void ReportSettingsProblem();
  // The Controls dialog; keys changed there are used at once and saved.
  void OpenControls();
  void AddComputerEntries();
  void SetIcons();
  bool CreateKeyboard();
  bool CreateViewWindows();
  // Makes the graphics object and hands it to the three views.
  bool StartGraphics();
  bool AttachViewports();
  void SetCameras();
  void RefreshViews();
  TickTiming::Round TimingRound(unsigned id) const;
  // The way of playing gets the window's parts and sets the match going. Online play found through the
  // dialog keeps the window when it cannot start, and offers the dialog again.
  void StartMatch(bool fromOnlineDialog = false);
  void PaceTimer(unsigned periodMs);
  void ShowTitle(const std::string& title);
  // A goal scored, or an online match being played: leaving or restarting would throw it away.
  bool MatchUnderWay() const;
  // Each true when the match may go: nothing to lose, or the player said so.
  bool ConfirmLeave();
  bool ConfirmRestart();

  std::function<std::unique_ptr<input::InputSystem>()> createInputSystem_;
  std::optional<input::KeyboardCommands> keyboardCommands_;
  std::function<std::unique_ptr<input::PadSource>()> createPads_;
  std::optional<input::PadCommands> padCommands_;
  std::function<input::KeyState()> heldKeys_;
  KeySettings keySettings_;
  std::string settingsProblem_;
  SoundSettings keptSound_;     // as the settings file has it, or the defaults
  bool shownSoundSwitch_ = true;
  bool soundNotKeptShown_ = false;
  std::optional<GameTick> tick_;
  ComputerOpponent opponent_;
  std::optional<TickTiming> timing_ = TickTiming::FromEnvironment();
  unsigned timerPeriodMs_ = 0;  // the tick timer's, as last set
  StatusSign statusSign_;
  ConnectionIndicator connection_;
  std::string boxStatus_;    // while a box is open over the game: what stands behind it
  bool pauseKeyHeld_ = false;
  // Local play, a replay or online play, as the plan says.
  std::unique_ptr<MatchDriver> driver_;
  int driverCalls_ = 0;  // the driver's timer events under way (a box open in one runs more)
  OnlineConnector openConnection_;
  std::string lobby_;  // as the settings file has it, or as last typed
  OnlineSetup onlineSetup_;
  std::shared_ptr<platform::IceLink> roomKeeper_;  // the lobby's match (room, path) while it is played
  net::MatchProgress* listedProgress_ = nullptr;
  std::optional<std::chrono::steady_clock::time_point> listedSince_;  // when the listed match got under way
  OnlinePlay* onlineFromDialog_ = nullptr;  // the driver, when the dialog found its match
  bool onlineDialogOpen_ = false;
  bool offerOnline_ = false;  // the dialog's match ended: the dialog opens again after this tick
};
