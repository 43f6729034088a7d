// A match played at this keyboard: the keys, the pads, the computer or a program for player 2, and
// the recording when one was asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/match_driver.h"
#include "app/program_player.h"
#include "game/commands.h"
#include "replay/replay_recorder.h"

class ComputerOpponent;

class LocalPlay : public MatchDriver {
 public:
  // recordPath empty: nothing is recorded; player2Program empty: a program does not drive player 2.
  LocalPlay(std::uint64_t seed, std::string recordPath, std::string player2Program, ComputerOpponent& opponent);

  void Start(const DriverLinks& links) override;
  void OnTimer(bool tickMayRun) override;
  KeysAtKeyboard Keys() const override;
  bool OffersComputer() const override { return player2Program_.empty(); }
  bool MatchUnderWay() const override;
  bool SaveRecording(std::string& error) override;
  int ExitStatus() const override { return 0; }

 private:
  // The record of the tick about to run: the keyboard through the bindings, and the panel's presses.
  TickCommands ReadCommands();
  void PlayTick();
  // Once, and after the tick: the box holds the ticks while it is open, never the program.
  void ReportProgramProblem();

  std::uint64_t seed_;
  std::string recordPath_;
  std::string player2Program_;
  ComputerOpponent& opponent_;
  DriverLinks links_;
  std::optional<replay::ReplayRecorder> recorder_;
  std::optional<ProgramPlayer> program_;
};
