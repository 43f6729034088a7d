// A match as the game window runs it, without the window: the World, its views, the tick and the panel.
#pragma once

#include <string>
#include <vector>

#include "audio/fake_sample_player.h"
#include "game/game_tick.h"
#include "game/sound_board.h"
#include "game/world.h"
#include "views/field_view.h"
#include "views/game_view.h"
#include "report/process_messages.h"
#include "sim_options.h"

namespace sim {

// A score label that keeps its text; it shows "0" until the first step, as the panel's template does.
class TextLabel : public ScoreLabel {
 public:
  void SetText(const char* t) override { text = t; }
  std::string text = "0";
};

// What happened during one tick, beyond the state the World holds.
struct TickEvents {
  std::vector<std::string> sounds;           // good, bad, bomb, back, stop:back
  std::vector<report::Message> messages;     // shown during the tick (tick 0: also those before it)
};

class SimMatch {
 public:
  // Builds the World and sets the views, the zoom and the sound up in the main dialog's order.
  explicit SimMatch(const std::set<SoundFailure>& soundFailures);
  SimMatch(const SimMatch&) = delete;
  SimMatch& operator=(const SimMatch&) = delete;

  // Gives the three views their windows' pixel sizes (without windows); call before Start.
  void SizeViewsWithoutWindows();
  // Seeds the match, sets the cameras and loads the sounds; then applies the --set overrides.
  void Start(std::uint64_t seed, const std::vector<replay::MatchSetting>& settings);
  // One tick from its record; the sounds and messages it gave.
  TickEvents RunTick(const TickCommands& commands);
  // The sounds and messages since the last tick, for a tick run through something else.
  TickEvents TakeEvents();
  // The hash of the match state as it stands.
  std::uint64_t StateHash();

  report::RecordingMessageSink sink;
  report::ScopedMessageSink sinkScope{&sink};
  audio::FakeSamplePlayer player;
  SoundBoard sounds{&player, sink};
  World world;
  GameView player1View;
  GameView player2View;
  FieldView fieldView;
  TextLabel player1Label;
  TextLabel player2Label;
  GameTick tick;

 private:
  MatchState state_;  // kept so that hashing every tick does not allocate
  std::size_t soundsSeen_ = 0;
  std::size_t messagesSeen_ = 0;
};


}  // namespace sim
