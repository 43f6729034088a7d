// A match wired to a tick as the game window wires it, with a fake sound output and recorded reports.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "audio/fake_sample_player.h"
#include "game/game_tick.h"
#include "game/world.h"
#include "base/message_box.h"
#include "snapshot_keyboard.h"

// Keeps what the tick asked of the views.
class RecordingCameras : public MatchCameras {
 public:
  struct Extents {
    float left, bottom, right, top;
  };
  void SetFieldExtents(float left, float bottom, float right, float top) override;
  void CentreLeftView(float x, float y) override;
  void CentreRightView(float x, float y) override;

  std::vector<Extents> fieldExtents;
  std::vector<std::pair<float, float>> leftCentres;
  std::vector<std::pair<float, float>> rightCentres;
};

class MatchFixture : public ::testing::Test {
 protected:
  MatchFixture();

  // Loads the four samples as the game's start-up does.
  void StartSound();
  // One tick with exactly these keys held.
  GameTick::Outcome Tick(std::initializer_list<int> held = {});
  void Ticks(int count, std::initializer_list<int> held = {});
  // World steps without the tick, for rules that the tick only forwards to.
  void Steps(int count);
  // Ball and robots out of each other's way, so a test sees only what it sets up.
  void ClearTheField();
  void PlaceBall(float x, float y, float vx, float vy);
  void PlaceRobot(Robot& robot, float x, float y, float angle, Vec3 velocity = {0.0f, 0.0f, 0.0f});
  float Speed(const Robot& robot) const;
  std::vector<std::string> SoundEvents() const { return player.events; }
  std::vector<std::pair<std::string, std::string>> Reports() const;

  report::RecordingMessageSink sink;
  report::ScopedMessageSink sinkScope{&sink};
  audio::FakeSamplePlayer player;
  World world{&player};
  sim::SnapshotKeyboard keyboard;
  RecordingCameras cameras;
  bool paused = false;
  int refreshes = 0;
  GameTick tick;
};
