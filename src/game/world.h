// The whole state of a match: robots, ball, bomber, banner, field, splats, scores, counters and pause.
#pragma once

#include "game/match_counters.h"
#include "game/match_events.h"
#include "game/match_state.h"
#include "game/random_generator.h"
#include "objects/banner.h"
#include "objects/bomber.h"
#include "scene/disc_node.h"
#include "objects/furniture.h"
#include "objects/group_node.h"
#include "objects/point_node.h"
#include "objects/rectangle_node.h"
#include "objects/robot.h"
#include "rules/match_rules.h"
#include "scene/sphere_set.h"

class World {
 public:
  World();
  // Members go in reverse order of declaration: goal posts, splats, flash, field, banner, ball, ...
  ~World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void Draw(gfx::DrawContext& context);
  void ResetPositions();
  void ResetScores();

  // One simulation step.
  void Update();
  void StepBall();
  int AdvanceGoalCelebration();
  void RestartMatch();
  // Both robots alive again, and a trashed robot's countdown, if one runs, cut short with its banner.
  void ReviveRobots();
  void TrySpawnBomber();

  // The state that decides the next tick, without the parts that never change; a restore leaves the
  // world as it was when saved, down to the drawing.
  void SaveState(MatchState& out) const;
  void RestoreState(const MatchState& state);

  Robot robot1;
  Robot robot2;
  Bomber bomber;
  int bomberCooldown = rules::kFirstBomberCooldown;
  DiscNode ball;
  Banner banner;
  float zoom = rules::kOpeningZoom;
  RectangleNode field;
  RectangleNode flash;
  RectangleNode* newSplat = nullptr;  // not owned: splats owns it
  GroupNode splats{true};
  PointNode goalPosts[4];
  int score[2] = {0, 0};
  float bomberChance = 1.0f;
  bool paused = false;  // the control panel's Pause; the tick stops after the zoom while it is set
  bool robotsCollided = false;
  bool ballHit = false;
  int goalScorer = kNobodyScored;

  // Kept with the world rather than as globals, so every world (and every test) counts on its own;
  // the world lives for the whole run, so they last as long as the program.
  MatchCounters counters;
  // The match's own numbers: seeded from the clock as the world is made, and again by whoever starts a
  // match with a seed of its own, so two worlds never draw each other's numbers.
  RandomGenerator random{ClockSeed()};
  // What the steps since the caller last took them want played, in order; the step plays nothing itself.
  MatchEvents events;

 private:
  void PlaceRobotsForConstruction();

  void Emit(MatchEventKind kind) { events.push_back(MatchEvent{kind}); }

  void BuildStepSpheres();
  void StartBackgroundLoop();
  void RollBomber();
  void CollideRobots();
  void HitBall(Robot& robot, const SphereSet& robotSpheres);
  void PlayContactSounds();
  void DropBomb();
  void AnimateBanner();
  void HideBanner();
  void FlyBomber();
  void ApplyFriction();
  static void KeepOnField(Robot& robot);
  // Where the ball stood in each body's frame as the step began, and the push out of a body it ends in.
  void NoteBallBeforeStep();
  void KeepBallOutOfBodies();
  void PushBallOutOf(const Robot& robot, const Vec3& before);
  void CheckWin();
  // The goal test of StepBall; true when the ball left the field. nx and vx may be changed.
  bool CrossGoalLines(const FieldBounds& bounds, float left, float right, float bottom, float top, float r,
                      float vx, float& nx, float& outVx);
  void ScoreGoal(int scorer);

  // The step's contact sets, rebuilt each step; kept here so a step does not allocate.
  SphereSet robot1Spheres_;
  SphereSet robot2Spheres_;
  SphereSet ballSpheres_;
  Vec3 ballInBodyBefore_[2] = {};
};
