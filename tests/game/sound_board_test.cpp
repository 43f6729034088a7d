// The match's sounds: loading, the Sound switch, the track around kick-offs, and every failure report.
#include <gtest/gtest.h>

#include <map>

#include "game/panel_commands.h"
#include "support/match_fixture.h"

namespace {

using ReportList = std::vector<std::pair<std::string, std::string>>;
using Events = std::vector<std::string>;

// Runs the sound board against a fake sample player that can be told to fail, and checks both what
// was played and what was reported. World steps and panel presses leave events in the world; the
// board's Play turns them into starts and stops on the player, and failures end up in the sink as
// pairs of source and text. The board keeps two switches: soundSetting is the user's choice,
// soundOn is what holds at the moment, and a kick-off brings the second back to the first.
class SoundBoardTest : public MatchFixture {
 protected:
  // Start-up has already happened here, so its events and messages are dropped; the loaded samples
  // are kept because the start-up test reads them.
  void SetUp() override {
    ClearTheField();
    player.events.clear();
    sink.messages.clear();
  }
  // A fresh start-up with these files missing.
  void RestartSoundWithout(std::initializer_list<const char*> missing) {
    // Emptied so that a later count of samples covers only what is loaded from here on.
    player.samples.clear();
    // Paths are added to those already failing; nothing here takes an earlier one out.
    for (const char* path : missing) player.failingLoads.insert(path);
    sink.messages.clear();
    sounds.Init();
  }
  // A press of the panel, played as the tick plays it, without a step.
  void Press(PanelAction action) {
    ApplyPanelAction(world, action);
    sounds.Play(world.events);
    // Without this the next Press would play the same events again.
    world.events.clear();
  }
  // The two robots touching at rest: the collision sound is due on every step.
  void RobotsTouching() {
    PlaceRobot(world.robot1, 0.0f, -20.0f, 0.0f);
    PlaceRobot(world.robot2, 0.0f, -12.3f, 3.1415927f);
  }
};

// One failed play leaves two reports, the sample layer's first and then the one from the board's
// caller side, and the tests compare the whole list in this order.
const ReportList kBadFails = {{"bass", "Unable to play snd_bad"}, {"World_Update", "Couldn't play snd_bad!"}};
const ReportList kTrackFails = {{"bass", "Unable to play snd_back"}, {"World_Update", "Couldn't play snd_back!"}};

ReportList Twice(const ReportList& once) {
  // The pair is repeated as a block: a, b becomes a, b, a, b, which is how two separate failures
  // arrive.
  ReportList twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  return twice;
}

TEST_F(SoundBoardTest, StartUpOpensTheOutputAndLoadsTheFourSamplesInOrder) {
  EXPECT_EQ(player.initDevice, 1);
  EXPECT_EQ(player.initFrequency, 44100);
  // Has to be an ASSERT, since the loop below indexes four samples.
  ASSERT_EQ(player.samples.size(), 4u);
  const audio::FakeSamplePlayer::LoadedSample expected[4] = {
      {"sound/good.wav", 3, audio::kSampleOverPos},
      {"sound/bad.wav", 1, audio::kSampleOverPos},
      {"sound/bomb.wav", 1, audio::kSampleOverPos},
      {"sound/back.mp3", 1, audio::kSampleLoop},
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(player.samples[i].path, expected[i].path);
    EXPECT_EQ(player.samples[i].maxPlaybacks, expected[i].maxPlaybacks) << expected[i].path;
    EXPECT_EQ(player.samples[i].flags, expected[i].flags) << expected[i].path;
  }
  // The load order alone does not prove that each handle is kept under its own name, so two are
  // traced back to their paths.
  EXPECT_EQ(player.PathOf(sounds.Handle(SoundBoard::kBack)), "sound/back.mp3");
  EXPECT_EQ(player.PathOf(sounds.Handle(SoundBoard::kGood)), "sound/good.wav");
}

TEST_F(SoundBoardTest, ANewBoardHasSoundOnAndTheTrackNotYetStarted) {
  SoundBoard fresh(&player, sink);
  EXPECT_TRUE(fresh.soundOn);
  EXPECT_TRUE(fresh.soundSetting);
  EXPECT_FALSE(fresh.musicStarted);
}

TEST_F(SoundBoardTest, TheFirstStepStartsTheTrackOnce) {
  Ticks(3);
  EXPECT_EQ(SoundEvents(), (Events{"sound/back.mp3"}));
  EXPECT_TRUE(sounds.musicStarted);
}

TEST_F(SoundBoardTest, AFailedOutputLeavesEverySampleUnloaded) {
  player.failInit = true;
  EXPECT_FALSE(sounds.Init());
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to init"}}));
  EXPECT_FALSE(sounds.soundSetting);
  EXPECT_EQ(sounds.Handle(SoundBoard::kGood), 0u);
  EXPECT_EQ(sounds.Handle(SoundBoard::kBack), 0u);
}

// One missing file used to stop the loading, losing the music too.
TEST_F(SoundBoardTest, AMissingFileLosesOnlyItselfAndItsReportNamesTheFile) {
  RestartSoundWithout({"sound/good.wav"});
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Something bad happened while loading 'snd_good' (sound/good.wav)"}}));
  EXPECT_EQ(sounds.Handle(SoundBoard::kGood), 0u);
  // The missing file is the first to be loaded, so handles for the other three show that loading
  // went on after the failure.
  EXPECT_NE(sounds.Handle(SoundBoard::kBad), 0u);
  EXPECT_NE(sounds.Handle(SoundBoard::kBomb), 0u);
  EXPECT_NE(sounds.Handle(SoundBoard::kBack), 0u);
  sink.messages.clear();
  Tick();
  EXPECT_EQ(SoundEvents(), (Events{"sound/back.mp3"})) << "the music still plays";
  EXPECT_TRUE(Reports().empty());
}

TEST_F(SoundBoardTest, AMissingTrackIsReportedOnTheFirstStepOnlyAndEffectsStillPlay) {
  RestartSoundWithout({"sound/back.mp3"});
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Something bad happened while loading 'snd_back' (sound/back.mp3)"}}));
  sink.messages.clear();
  RobotsTouching();
  Ticks(3);
  // Three steps give one pair of reports: a failed start still counts as the start, so later steps
  // do not try again.
  EXPECT_EQ(Reports(), kTrackFails);
  EXPECT_EQ(SoundEvents(), (Events{"sound/bad.wav", "sound/bad.wav", "sound/bad.wav"}));
}

// A storm of boxes otherwise: the collision is due on every step the robots touch.
TEST_F(SoundBoardTest, AFailingEffectIsReportedOnceUntilItHasPlayedAgain) {
  player.failingPlays.insert("sound/bad.wav");
  RobotsTouching();
  Ticks(40);
  // Forty failing steps in a row, one pair of reports.
  EXPECT_EQ(Reports(), kBadFails);
  player.failingPlays.clear();
  // This one successful play is what arms the report again; the messages are not cleared, so the
  // list below holds both pairs.
  Tick();
  player.failingPlays.insert("sound/bad.wav");
  Ticks(5);
  EXPECT_EQ(Reports(), Twice(kBadFails)) << "once more after it had played in between";
}

// Ten boxes in a match used to say the same thing: the first step's, the first bump's, kick's, goal's, bomb's.
TEST_F(SoundBoardTest, WithoutAnOutputOneReportSaysSoAndTheMatchPlaysSilently) {
  player.failInit = true;
  // No file is missing, so the only thing that can fail is opening the output.
  RestartSoundWithout({});
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to init"}}));
  EXPECT_FALSE(sounds.soundSetting) << "the Sound box shows unticked";
  EXPECT_FALSE(sounds.soundOn);
  sink.messages.clear();
  RobotsTouching();
  PlaceBall(2.5f, -11.0f, 0.0f, 0.0f);
  // Long runs with keys held, a restart and a bomb give each kind of sound a chance to be due;
  // with soundOn false none of them may reach the sink.
  Ticks(400, {Key::W, Key::Up, Key::LeftCtrl});
  Press(PanelAction::Restart);
  world.bomber.active = true;
  world.bomber.dropTimer = 1;
  Ticks(400, {Key::W, Key::Up});
  EXPECT_TRUE(Reports().empty());
}

// The player's tick is the one thing that tries again: once more reported when it fails, playing when it works.
TEST_F(SoundBoardTest, TickingSoundWithoutAnOutputTriesToOpenItAgain) {
  player.failInit = true;
  RestartSoundWithout({});
  sink.messages.clear();
  Tick();
  Press(PanelAction::Sound);
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to init"}}));
  EXPECT_FALSE(sounds.soundSetting) << "still off: the box unticks again";
  Ticks(3);
  EXPECT_EQ(Reports().size(), 1u);
  player.failInit = false;
  Press(PanelAction::Sound);
  // The sink was not cleared after the failed attempt, so a size still at 1 means that the
  // successful one added no report.
  EXPECT_EQ(Reports().size(), 1u);
  EXPECT_TRUE(sounds.soundSetting);
  EXPECT_EQ(player.samples.size(), 4u);
  // The first step is long past, so it is the press itself that starts the track.
  EXPECT_EQ(SoundEvents(), (Events{"sound/back.mp3"}));
}

// With Sound kept off, a missing output is nobody's concern until Sound is ticked.
TEST_F(SoundBoardTest, WithSoundOffAtStartAMissingOutputIsReportedOnlyWhenSoundIsTicked) {
  player.failInit = true;
  // Must be set before the restart below, because Init goes by this setting when it decides
  // whether a missing output is worth a report.
  sounds.soundSetting = false;
  RestartSoundWithout({});
  EXPECT_TRUE(Reports().empty());
  Press(PanelAction::Sound);
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to init"}}));
}

// At a win the last goal's kick-off and the match's restart come in one step: the track starts once.
TEST_F(SoundBoardTest, TwoRestartsOfTheTrackInOneStepStartItOnce) {
  Tick();
  player.events.clear();
  const MatchEvent off{MatchEventKind::MusicOff};
  const MatchEvent kickOff{MatchEventKind::KickOff};
  // The two off and kick-off pairs follow each other directly, so they shrink to one stop and one
  // start.
  sounds.Play({MatchEvent{MatchEventKind::StepStarted}, off, kickOff, off, kickOff});
  EXPECT_EQ(SoundEvents(), (Events{"stop:sound/back.mp3", "sound/back.mp3"}));
  player.events.clear();
  // A ball hit between the pairs keeps them apart: stop, start, hit, stop, start.
  sounds.Play({off, kickOff, MatchEvent{MatchEventKind::BallHit}, off, kickOff});
  EXPECT_EQ(SoundEvents(), (Events{"stop:sound/back.mp3", "sound/back.mp3", "sound/good.wav", "stop:sound/back.mp3",
                                   "sound/back.mp3"}))
      << "restarts apart are each played";
}

TEST_F(SoundBoardTest, WithSoundOffNothingPlaysAndNothingIsReportedEvenWithoutSamples) {
  Press(PanelAction::Sound);
  EXPECT_FALSE(sounds.soundOn);
  EXPECT_FALSE(sounds.soundSetting);
  RestartSoundWithout({"sound/good.wav"});
  sink.messages.clear();
  player.events.clear();
  RobotsTouching();
  PlaceBall(2.5f, -11.0f, 0.0f, 0.0f);
  Ticks(3);
  EXPECT_TRUE(SoundEvents().empty());
  EXPECT_TRUE(Reports().empty());
  // The flag says that the first start is behind us, not that the track can be heard.
  EXPECT_TRUE(sounds.musicStarted) << "set without playing";
}

TEST_F(SoundBoardTest, SwitchingSoundOffAndOnRestartsTheTrack) {
  Tick();
  Press(PanelAction::Sound);
  Press(PanelAction::Sound);
  EXPECT_EQ(SoundEvents(), (Events{"sound/back.mp3", "stop:sound/back.mp3", "sound/back.mp3"}));
  EXPECT_TRUE(sounds.soundOn);
  EXPECT_TRUE(sounds.soundSetting);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(SoundBoardTest, RestartStopsTheTrackAndStartsItAgainOnlyWhenSoundIsOn) {
  Tick();
  Press(PanelAction::Restart);
  EXPECT_EQ(SoundEvents(), (Events{"sound/back.mp3", "stop:sound/back.mp3", "sound/back.mp3"}));
  Press(PanelAction::Sound);
  player.events.clear();
  Press(PanelAction::Restart);
  Ticks(2);
  // The music switch stops it, and the kick-off's switch to the user's setting (off) stops it again.
  EXPECT_EQ(SoundEvents(), (Events{"stop:sound/back.mp3", "stop:sound/back.mp3"}));
  EXPECT_FALSE(sounds.soundOn);
}

TEST_F(SoundBoardTest, AStopThatFailsIsReported) {
  player.failingStops.insert("sound/back.mp3");
  sounds.Play({MatchEvent{MatchEventKind::MusicOff}});
  EXPECT_EQ(Reports(), (ReportList{{"World_Update", "Couldn't stop snd_back!"}}));
  // The switch goes off even though the player could not stop the track.
  EXPECT_FALSE(sounds.soundOn);
  EXPECT_TRUE(sounds.soundSetting) << "the music switch leaves the user's choice alone";
}

TEST_F(SoundBoardTest, EveryClickOfThePlayersOwnIsReported) {
  player.failingPlays.insert("sound/back.mp3");
  for (int i = 0; i < 2; ++i) {
    Press(PanelAction::Sound);
    // The second press of each round turns sound on and fails to start the track. Unlike a
    // repeating effect, this is reported both times, because each report answers a click.
    Press(PanelAction::Sound);
  }
  EXPECT_EQ(Reports(), Twice(kTrackFails));
  EXPECT_TRUE(sounds.musicStarted);
}

TEST_F(SoundBoardTest, AFailedBombSoundIsReportedAfterTheSampleLayer) {
  player.failingPlays.insert("sound/bomb.wav");
  // Gets the first step's track start out of the way, so that the messages checked below come from
  // the bomb alone.
  Tick();
  sink.messages.clear();
  world.bomber.active = true;
  world.bomber.SetVelocity(Vec3{0.0f, 0.0f, 0.0f});
  // The bomber is held still and its timer is about to run out, so the release falls within the
  // two steps below.
  world.bomber.dropTimer = 1;
  Ticks(2);
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to play snd_bomb"}, {"World_Update", "Couldn't play snd_bomb!"}}));
}

TEST_F(SoundBoardTest, TheVolumeReachesTheOutputNowAndWhenItOpensAgain) {
  sounds.SetVolume(140);
  EXPECT_EQ(player.volume, 100) << "at most full volume";
  player.failInit = true;
  sounds.UseSettings(SoundSettings{true, 25});
  RestartSoundWithout({});
  EXPECT_EQ(sounds.Volume(), 25);
  player.failInit = false;
  // Opens the output that failed before and hands it the 25 stored meanwhile.
  sounds.SetSound(true);
  EXPECT_EQ(player.volume, 25);
  sounds.SetVolume(-5);
  EXPECT_EQ(player.volume, 0);
}

TEST_F(SoundBoardTest, ABoardWithoutAPlayerIsAnOutputThatNeverOpens) {
  SoundBoard silent(nullptr, sink);
  EXPECT_FALSE(silent.Init());
  silent.Play({MatchEvent{MatchEventKind::BallHit}, MatchEvent{MatchEventKind::MusicOff}});
  silent.SetSound(true);
  // One report comes from Init and one from SetSound; Play adds none for its two events.
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to init"}, {"bass", "Unable to init"}}));
  EXPECT_FALSE(silent.soundSetting);
}

}  // namespace
