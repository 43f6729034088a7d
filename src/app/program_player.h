// Player 2 driven by a program (`--p2 program:PATH`): it reads each tick's trace line and answers
// with a line of held keys, in its own time; the tick never waits for it.
#pragma once

#include <cstdint>
#include <string>

#include "game/commands.h"
#include "game/match_state.h"
#include "platform/process/child_process.h"

class World;
struct RequestedExtents;

class ProgramPlayer {
 public:
  // The program gets its player's number (2) as its one argument.
  explicit ProgramPlayer(std::string path);

  // False with the reason the program cannot run; player 2 then stands still.
  bool Start();
  // Before a tick: the keys of the program's latest line, or the keys held before when no new line
  // has come; none once the program has failed.
  void Drive(TickCommands& commands);
  // After a tick: the tick's trace line for the program.
  void Tell(World& world, const RequestedExtents& field);
  // What went wrong, once: empty until the program fails, and after it has been taken.
  std::string TakeProblem();

 private:
  void ReadLines();
  void Fail(const std::string& what);

  std::string path_;
  process::ChildProcess child_;
  std::string received_;
  PlayerCommands held_;
  bool failed_ = false;
  std::string problem_;
  int tick_ = 0;
  int closedFor_ = 0;  // ticks since the program's output closed
  MatchState state_;  // kept so that hashing every tick does not allocate
};
