// Trying a way of driving on a copy of the match: the match's own tick, run from the state the
// computer judges the match to be in, shows where the ball and the robots would go, contacts and
// corners included, which its own models leave out.
#pragma once

#include <memory>
#include <span>

#include "computer/key_hold.h"
#include "computer/sighting.h"
#include "computer/vec2.h"
#include "game/commands.h"
#include "game/match_state.h"

class GameTick;
class World;

namespace computer {

// How one player drives on the copy: asked each tick for its keys, from what it sees there.
class PlanDriver {
 public:
  virtual ~PlanDriver() = default;
  virtual PlayerCommands Keys(const Sighting& seen) = 0;
};

struct PlanOutcome {
  bool scored = false;    // the player scored on the way
  bool conceded = false;  // the other player did
  bool touched = false;   // its robot sent the ball off its course
  Sighting end;           // what the player sees as the run ends (the last before a goal)
};

class Lookahead {
 public:
  Lookahead();
  ~Lookahead();
  // A copy gets a scratch world of its own: the runs leave nothing in it that the next one reads.
  Lookahead(const Lookahead& other);
  Lookahead& operator=(const Lookahead& other);

  // The state the runs start from: start carried on by a tick for each of player's keys pressed
  // since, the other player driven by other.
  void Start(const MatchState& start, int player, std::span<const PlayerCommands> pressedSince, PlanDriver& other);
  const MatchState& Started() const { return started_; }

  // From the started state, ticks ticks with player's keys from driver (held no shorter than a hand
  // holds them, from where hand stands) and the other player's from other.
  PlanOutcome Run(int player, PlanDriver& driver, KeyHold hand, PlanDriver& other, int ticks);

 private:
  struct Copy;
  std::unique_ptr<Copy> copy_;
  MatchState started_;
};

}  // namespace computer
