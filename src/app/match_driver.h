// How the window's match goes on, one implementation a way of playing: at this keyboard, from a
// replay, or online. The window runs the one it was given and asks it what to show.
#pragma once

#include <SDL_keycode.h>

#include <functional>
#include <string>

#include "game/score_labels.h"

class ConnectionIndicator;

class ControlPanel;
class FieldView;
class GameTick;
class SoundBoard;
class World;

namespace input {
class KeyboardCommands;
class KeyboardDevice;
class PadCommands;
}  // namespace input

// The window's tick timer, as it runs a match.
inline constexpr unsigned kTickTimerMs = 25;

// What the window lends the way of playing once its parts are made; the window owns them all.
struct DriverLinks {
  World* world = nullptr;
  SoundBoard* sounds = nullptr;
  ControlPanel* panel = nullptr;
  FieldView* fieldView = nullptr;
  GameTick* tick = nullptr;  // the window's own tick
  input::KeyboardDevice* keyboard = nullptr;  // may be null
  input::KeyboardCommands* keyboardCommands = nullptr;
  input::PadCommands* pads = nullptr;
  ScoreLabels labels;
  std::function<void()> refresh;                       // redraws the three views
  std::function<void(const std::string&)> setTitle;    // the window's title
  std::function<void()> showState;                     // the sign and the Pause button, as things stand
  std::function<void(const std::string& text, const char* caption)> tell;  // a box
  // A box over the game, with the state behind it written on the sign while it is open.
  std::function<void(const std::string& text, const char* caption, const std::string& stateBehind)> tellOverGame;
  std::function<void(int ownPlayer)> markPlayers;      // each camera's label, "You" on this machine's own
  std::function<void()> close;                         // ends the window
  ConnectionIndicator* connection = nullptr;           // the online board over the field
};

class MatchDriver {
 public:
  // The players whose keys the panel shows: those played at this keyboard.
  struct KeysAtKeyboard {
    bool player1 = false;
    bool player2 = false;
  };

  virtual ~MatchDriver() = default;

  // Sets the match going, once the window's parts are made.
  virtual void Start(const DriverLinks& links) = 0;
  // One event of the tick timer. tickMayRun is false while the window's tick is already running (a
  // box open in it) or has been released.
  virtual void OnTimer(bool tickMayRun) = 0;
  // The period the tick timer should have now.
  virtual unsigned TimerPeriodMs() const { return kTickTimerMs; }
  virtual KeysAtKeyboard Keys() const = 0;
  // Whether the right-click menu offers the computer as player 2's driver.
  virtual bool OffersComputer() const = 0;
  // What the sign says about the match beyond a pause (a replay's end, an online wait); empty: nothing.
  virtual std::string SignWords() const { return {}; }
  // Held beyond the world's own pause (a replay's playback).
  virtual bool Held() const { return false; }
  // A key this way of playing answers to; false: not taken.
  virtual bool OnKeyDown(SDL_Keycode) { return false; }
  // A goal scored, or an online match being played: leaving or restarting would throw it away.
  virtual bool MatchUnderWay() const = 0;
  // A restart ends the other machine's match too, so the player is asked first.
  virtual bool AsksBeforeRestart() const { return false; }
  // Writes the recorded match, when one was asked for; false with the reason when that fails.
  virtual bool SaveRecording(std::string& error) = 0;
  // The player leaves: whoever else plays is told.
  virtual void Leave() {}
  // Non-zero when the match failed (an online match that never started, a replay that stopped).
  virtual int ExitStatus() const = 0;
};
