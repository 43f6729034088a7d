// The main dialog: owns the match, the three views with their windows, the control panel and the keyboard.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/tick_timing.h"
#include "app/control_panel.h"
#include "app/view_window.h"
#include "audio/sample_player.h"
#include "game/game_tick.h"
#include "game/keyboard_device.h"
#include "game/world.h"
#include "platform/ui/dialog.h"
#include "platform/ui/image_file.h"
#include "views/field_view.h"
#include "views/game_view.h"

// What the dialog takes from the platform: the game uses SDL's, tests their own.
struct GameServices {
  // The keyboard's input system; null when none can be had.
  std::function<std::unique_ptr<input::InputSystem>()> createInputSystem;
  audio::SamplePlayer* samplePlayer = nullptr;  // not owned
};

class GameDialog : public ui::Dialog {
 public:
  explicit GameDialog(const GameServices& services);

  bool OnInitDialog() override;
  void OnTimer(unsigned id) override;
  void OnSysCommand(unsigned id, long param) override;
  // F1 opens the About box, as the system-menu entry does.
  void OnHelp() override;
  // The game window has no OK button; Enter, next to player 2's keys, must not end the match.
  void OnOK() override {}
  void OnPaint(ui::Painter& painter) override;
  SDL_Surface* OnQueryDragIcon() const { return icon.get(); }
  void ReleaseInput();

  // Members in construction order; they are destroyed in the reverse order.
  ui::SurfacePtr icon;
  ControlPanel controlPanel;
  World world;
  ViewWindow player1Window{true};
  GameView player1View;
  ViewWindow player2Window{true};
  GameView player2View;
  ViewWindow fieldWindow{true};
  FieldView fieldView;
  std::unique_ptr<input::InputSystem> inputSystem;
  std::unique_ptr<input::KeyboardDevice> keyboard;

 private:
  void AddAboutEntry();
  void SetIcons();
  bool CreateKeyboard();
  bool CreateViewWindows();
  bool AttachViewports();
  void SetCameras();
  void RefreshViews();

  std::function<std::unique_ptr<input::InputSystem>()> createInputSystem_;
  std::optional<GameTick> tick_;
  std::optional<TickTiming> timing_ = TickTiming::FromEnvironment();
};
