// What a step leaves for its caller to play: the sounds of the match, as the events that cause them.
#pragma once

#include <cstdint>
#include <vector>

enum class MatchEventKind : std::uint8_t {
  StepStarted,     // every step: the background track starts with the first one
  BallHit,         // a robot touched the ball this step
  RobotsCollided,  // the robots touched each other this step
  BombFell,        // a bomb splat landed
  MusicOff,        // a celebration or restart stops the track
  KickOff,         // the robots go to their spots: the track follows the player's Sound setting
  SoundClicked,    // the player clicked the Sound box
};

struct MatchEvent {
  MatchEventKind kind;
  bool byPlayer = false;  // caused by a click of the player's rather than by the match itself

  friend bool operator==(const MatchEvent&, const MatchEvent&) = default;
};

using MatchEvents = std::vector<MatchEvent>;
