// The computer opponent: reads the match state before each tick and answers with the commands a
// player at the keys would give, seeing the match a reaction time late and judging from there where
// things stand now; it never touches the match or its random numbers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "computer/attack_plan.h"
#include "computer/computer_level.h"
#include "computer/computer_random.h"
#include "computer/key_hold.h"
#include "computer/plan_choice.h"
#include "computer/sighting.h"
#include "computer/stuck_watch.h"
#include "game/commands.h"
#include "game/match_state.h"

namespace computer {

class ComputerPlayer {
 public:
  // player: 0 drives player 1's robot, 1 player 2's. seed: the computer's own random numbers.
  ComputerPlayer(int player, Level level, std::uint64_t seed);

  // The commands for the tick about to run, from the state the match is in before it.
  PlayerCommands Decide(const MatchState& state);

  int Player() const { return player_; }

 private:
  static constexpr int kMemory = kSlowestReactionTicks + 1;  // ticks of sightings and keys kept

  int ReactionBack() const;
  Sighting Judged() const;
  bool Touched() const;
  // The keys it has pressed since the sighting it reacts to, oldest first.
  std::span<const PlayerCommands> PressedSince(std::array<PlayerCommands, kMemory>& since) const;
  std::optional<PlayerCommands> Planned(const Sighting& seen, Vec2 target, bool kick, bool longUntouched);
  PlayerCommands Play(const Sighting& seen, const RobotSighting& ownSeen);
  Move Guard(const Sighting& seen, bool goalSide);
  Move Attack(const Sighting& seen);
  bool KickComesHome(const Sighting& seen) const;
  static Move Scramble(const RobotSighting& own, Vec2 ball);
  PlayerCommands DriveTo(const RobotSighting& own, Vec2 target, bool mayBack);
  void NewAim();

  int player_;
  Skill skill_;
  float attack_;  // +1: the goal to score in lies at +x
  ComputerRandom random_;
  std::array<Sighting, kMemory> sightings_{};
  std::array<PlayerCommands, kMemory> pressed_{};  // the keys held on each of the last ticks
  std::array<MatchState, kMemory> states_{};       // and the match as it stood before them
  int ticks_ = 0;
  KeyHold keys_;
  StuckWatch stuck_;
  bool backing_ = false;  // driving backward to the target
  float aimOffset_ = 0.0f;
  float headingSlant_ = 0.0f;
  int aimHeld_ = 0;
  int untouched_ = 0;  // ticks in play since its robot last hit the ball
  PlanChoice choice_;
  std::optional<DrivePlan> plan_;  // a plan other than its usual one, while it drives by that
  int planAge_ = 0;
};

}  // namespace computer
