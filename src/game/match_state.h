// The match as a plain value: everything that decides the next tick, to save, restore and hash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/vec3.h"
#include "game/match_counters.h"
#include "game/random_generator.h"
#include "scene/body.h"

struct RobotState {
  Body body;
  Body kicker;
  Body redLight;
  Body blueLight;
  Body radar;
  Vec3 velocity;
  int kickTimer = 0;
  int bodyTexture = 0;
  bool alive = true;
  bool kicking = false;
  bool turningLeft = false;
  bool turningRight = false;
};

struct BallState {
  Vec3 centre;
  Vec3 rim;
  Vec3 velocity;
  bool visible = true;
};

struct BomberState {
  Body body;
  Body shadow;
  Body plane;
  Vec3 velocity;
  int dropTimer = 0;
  bool active = false;
  bool dropBomb = false;
};

struct BannerState {
  Body body;
  int counter = 0;
  int image = 0;
  int pictureTexture = 0;
  float growth = 1.0f;
};

// A splat's rectangle, by its two points.
struct SplatState {
  Vec3 start;
  Vec3 corner;
};

// goalScorer while no goal's celebration runs; 0 and 1 are the players.
constexpr int kNobodyScored = 2;

struct MatchState {
  RobotState robots[2];
  BallState ball;
  BomberState bomber;
  BannerState banner;
  std::vector<SplatState> splats;
  bool lastSplatIsNew = false;  // the world still points at the last splat as the newest
  int score[2] = {0, 0};
  int bomberCooldown = 0;
  float bomberChance = 0.0f;
  float zoom = 0.0f;
  int goalScorer = 0;  // a player, or kNobodyScored
  MatchCounters counters;
  bool paused = false;
  RandomState random;

  // 64 bits from the exact bits of every field above, in a fixed order and byte order: the same state
  // hashes the same on every machine and build.
  std::uint64_t Hash() const;
};

// A state hash as traces and messages show it: 16 lower-case hex digits.
std::string HashText(std::uint64_t hash);
