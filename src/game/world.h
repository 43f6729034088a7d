// The whole state of a match: robots, ball, bomber, banner, field, splats, scores and sound switches.
#pragma once

#include "audio/sample_player.h"
#include "game/match_counters.h"
#include "game/score_labels.h"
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
  // The player may be null: every sound then fails and is reported, as with a missing output.
  explicit World(audio::SamplePlayer* samplePlayer_ = nullptr);
  // Members go in reverse order of declaration: goal posts, splats, flash, field, banner, ball, ...
  ~World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void Draw();
  void ResetPositions();
  void ResetScores();

  // One simulation step.
  void Update();
  void StepBall();
  int AdvanceGoalCelebration();
  void RestartMatch();
  // Cuts a trashed robot's countdown short, with its banner; nothing when none is running.
  void EndRespawnCountdown();
  void TrySpawnBomber();

  // Sound: the sample layer reports under "bass", the switches and the step under "World_Update".
  bool InitSound();
  bool PlayGood();
  bool PlayBad();
  bool PlayBomb();
  bool PlayBack();
  void SetSound(bool on);
  void SetMusic(bool on);

  Robot robot1;
  Robot robot2;
  Bomber bomber;
  int bomberCooldown = rules::kFirstBomberCooldown;
  DiscNode ball;
  Banner banner;
  float zoom = rules::kOpeningZoom;
  audio::SampleHandle snd_back = 0;
  audio::SampleHandle snd_bomb = 0;
  audio::SampleHandle snd_good = 0;
  audio::SampleHandle snd_bad = 0;
  RectangleNode field;
  RectangleNode flash;
  RectangleNode* newSplat = nullptr;  // not owned: splats owns it
  GroupNode splats{true};
  PointNode goalPosts[4];
  int score[2] = {0, 0};
  float bomberChance = 1.0f;
  bool musicStarted = false;
  bool soundOn = true;
  bool soundSetting = true;
  bool robotsCollided = false;
  bool ballHit = false;
  int goalScorer = 2;

  // Kept with the world rather than as globals, so every world (and every test) counts on its own;
  // the world lives for the whole run, so they last as long as the program.
  MatchCounters counters;
  audio::SamplePlayer* samplePlayer = nullptr;  // not owned
  ScoreLabels scoreLabels;                      // not owned

 private:
  void PlaceRobotsForConstruction();

  bool PlaySample(audio::SampleHandle sample, const char* name);
  bool LoadSample(audio::SampleHandle& sample, const char* path, int maxPlaybacks, std::uint32_t flags,
                  const char* name);
  void SwitchMusic(bool on);
  void ReportStepFailure(const char* text);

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
  void CheckWin();
  void WriteScoreLabels();
  // The goal test of StepBall; true when the ball left the field. nx and vx may be changed.
  bool CrossGoalLines(const FieldBounds& bounds, float left, float right, float bottom, float top, float r,
                      float vx, float& nx, float& outVx);
  void ScoreGoal(int scorer);

  // The step's contact sets, rebuilt each step; kept here so a step does not allocate.
  SphereSet robot1Spheres_;
  SphereSet robot2Spheres_;
  SphereSet ballSpheres_;
};
