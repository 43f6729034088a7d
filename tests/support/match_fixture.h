// A match wired to a tick as the game window wires it, with a fake sound output and recorded reports.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "audio/fake_sample_player.h"
#include "report/process_messages.h"
#include "game/game_tick.h"
#include "game/sound_board.h"
#include "game/world.h"
#include "input/key_state.h"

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
  // Has the tick write the scores to these labels from now on.
  void ShowScoresOn(ScoreLabels labels);
  using Key = input::KeyPlace;

  // One tick with exactly these keys held, read through the default bindings.
  GameTick::Outcome Tick(std::initializer_list<Key> held = {});
  // One tick from this record.
  GameTick::Outcome Tick(const TickCommands& commands);
  void Ticks(int count, std::initializer_list<Key> held = {});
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
  SoundBoard sounds{&player, report::ProcessSink()};  // a test may install its own sink
  World world;
  RecordingCameras cameras;
  int refreshes = 0;
  GameTick tick;

 private:
  TickLinks Links(ScoreLabels labels);
};
