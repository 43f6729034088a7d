// The headless match: the main dialog's set-up order, the panel's actions and one tick at a time.
#include "sim_match.h"

#include "views/view_sizes.h"
#include "rules/match_rules.h"

namespace sim {
namespace {

// "sound/good.wav" -> "good", "stop:sound/back.mp3" -> "stop:back".
std::string SoundName(const std::string& event) {
  const std::string stop = "stop:";
  const bool stopped = event.rfind(stop, 0) == 0;
  std::string path = stopped ? event.substr(stop.size()) : event;
  // With no slash, npos + 1 wraps to 0 and the name starts at the first character. For
  // "sound/good.wav" the slash is at 5 and the dot at 10, so 4 characters are taken from position
  // 6.
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  std::string name = path.substr(slash + 1, dot == std::string::npos ? std::string::npos : dot - slash - 1);
  return stopped ? stop + name : name;
}

// The load failures are matched by path, so these strings have to equal the ones the sounds are
// loaded with.
void FailSound(audio::FakeSamplePlayer& player, SoundFailure failure) {
  switch (failure) {
    case SoundFailure::Init: player.failInit = true; break;
    case SoundFailure::Good: player.failingLoads.insert("sound/good.wav"); break;
    case SoundFailure::Bad: player.failingLoads.insert("sound/bad.wav"); break;
    case SoundFailure::Bomb: player.failingLoads.insert("sound/bomb.wav"); break;
    case SoundFailure::Back: player.failingLoads.insert("sound/back.mp3"); break;
  }
}

}  // namespace

// The tick keeps pointers to sibling members, which is why it is declared after them. The failures
// are set here because Start runs sounds.Init, and by then the player must know what to refuse.
SimMatch::SimMatch(const std::set<SoundFailure>& soundFailures)
    : tick(TickLinks{&world, &fieldView, &sounds, ScoreLabels{&player1Label, &player2Label}, {}}) {
  for (SoundFailure failure : soundFailures) FailSound(player, failure);
}

void SimMatch::SizeViewsWithoutWindows() {
  // The plain size setter: there is no rectangle to fit yet.
  fieldView.WindowViewport::SetSize(view_sizes::kFieldWidth, view_sizes::kFieldHeight);
  player1View.WindowViewport::SetSize(view_sizes::kPlayerWidth, view_sizes::kPlayerHeight);
  player2View.WindowViewport::SetSize(view_sizes::kPlayerWidth, view_sizes::kPlayerHeight);
}

void SimMatch::Start(std::uint64_t seed, const std::vector<replay::MatchSetting>& settings) {
  world.random.Seed(seed);
  // The cast gives the braced list a single element type, since &fieldView alone would be a
  // FieldView pointer.
  for (GameView* view : {static_cast<GameView*>(&fieldView), &player1View, &player2View}) {
    view->SetClearColor(0.0f, 0.0f, 0.1f);
    view->world = &world;
  }
  world.zoom = rules::kOpeningZoom;
  player1View.SetExtents(-5.0f, -5.0f, 5.0f, 5.0f);
  player2View.SetExtents(-5.0f, -5.0f, 5.0f, 5.0f);
  fieldView.SetExtents(-430.0f, -300.0f, 430.0f, 300.0f);
  fieldView.SetLeftView(&player1View);
  fieldView.SetRightView(&player2View);
  sounds.Init();
  // Overrides come last, so that a setting is not overwritten by the opening values above, such as
  // the zoom.
  replay::ApplySettings(settings, world, fieldView);
}

TickEvents SimMatch::RunTick(const TickCommands& commands) {
  tick.Run(commands);
  return TakeEvents();
}

// The player and the sink keep their whole history, and the two counters mark how much was already
// handed out. With 5 sounds recorded and soundsSeen_ at 3, the last 2 are returned and the counter
// ends at 5. A second call straight after RunTick therefore returns nothing new.
TickEvents SimMatch::TakeEvents() {
  TickEvents events;
  for (; soundsSeen_ < player.events.size(); ++soundsSeen_) events.sounds.push_back(SoundName(player.events[soundsSeen_]));
  events.messages.assign(sink.messages.begin() + static_cast<std::ptrdiff_t>(messagesSeen_), sink.messages.end());
  messagesSeen_ = sink.messages.size();
  return events;
}

// Saves the World afresh on each call, so the hash also reflects changes made between ticks.
std::uint64_t SimMatch::StateHash() {
  world.SaveState(state_);
  return state_.Hash();
}

}  // namespace sim
