// The World's sound: loading, the Sound switch, the track around kick-offs, and every failure report.
#include <gtest/gtest.h>

#include "game/panel_commands.h"
#include "support/match_fixture.h"

namespace {

using ReportList = std::vector<std::pair<std::string, std::string>>;
using Events = std::vector<std::string>;

// Checks the sound that the World handles itself: it loads samples into its snd_ handles, plays
// effects and the track during steps, and follows the Sound and Restart buttons. A fake player
// records plays and stops, and a sink collects the failure messages, so tests compare both as
// ordered lists. Failures are set on the fake before the call under test. SetUp clears what
// start-up recorded but leaves the samples loaded, so a test starts with working sound and empty
// lists.
class WorldSoundTest : public MatchFixture {
 protected:
  void SetUp() override {
    ClearTheField();
    player.events.clear();
    sink.messages.clear();
  }
  // A fresh start-up with these files missing.
  void RestartSoundWithout(std::initializer_list<const char*> missing) {
    // Forgets the earlier loads so that the list holds only this start-up's. The paths in
    // failingLoads stay set for the rest of the test, and the load reports are left for the caller
    // to check or clear.
    player.samples.clear();
    for (const char* path : missing) player.failingLoads.insert(path);
    sink.messages.clear();
    world.InitSound();
  }
  // The two robots touching at rest: the collision sound is due on every step.
  void RobotsTouching() {
    PlaceRobot(world.robot1, 0.0f, -20.0f, 0.0f);
    PlaceRobot(world.robot2, 0.0f, -12.3f, 3.1415927f);
  }
};

TEST_F(WorldSoundTest, StartUpOpensTheOutputAndLoadsTheFourSamplesInOrder) {
  EXPECT_EQ(player.initDevice, 1);
  EXPECT_EQ(player.initFrequency, 44100);
  ASSERT_EQ(player.samples.size(), 4u);
  // Files are matched by position, so a change in loading order fails here. Only the good sound
  // may play three times at once, and only the track loops.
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
  // Ties the handles to their files, which the order of loading alone does not show.
  EXPECT_EQ(player.PathOf(world.snd_back), "sound/back.mp3");
  EXPECT_EQ(player.PathOf(world.snd_good), "sound/good.wav");
}

TEST_F(WorldSoundTest, TheFirstStepStartsTheTrackOnce) {
  // Three steps but one play: musicStarted keeps later steps from starting the track again.
  Ticks(3);
  EXPECT_EQ(SoundEvents(), (Events{"sound/back.mp3"}));
  EXPECT_TRUE(world.musicStarted);
}

TEST_F(WorldSoundTest, AFailedOutputLeavesEverySampleUnloaded) {
  player.failInit = true;
  EXPECT_FALSE(world.InitSound());
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to init"}}));
  // Start-up had filled these handles, so a failed InitSound has to reset them to 0.
  EXPECT_EQ(world.snd_good, 0u);
  EXPECT_EQ(world.snd_back, 0u);
}

TEST_F(WorldSoundTest, LoadingStopsAtTheFirstMissingFile) {
  RestartSoundWithout({"sound/good.wav"});
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Something bad happened while loading 'snd_good'"}}));
  EXPECT_EQ(world.snd_good, 0u);
  // These three files are not missing. Their handles are 0 because the first failure ends the
  // loading, and the values from the earlier start-up are gone as well.
  EXPECT_EQ(world.snd_bad, 0u);
  EXPECT_EQ(world.snd_bomb, 0u);
  EXPECT_EQ(world.snd_back, 0u);
}

TEST_F(WorldSoundTest, AMissingTrackIsReportedTwiceOnTheFirstStepOnlyAndEffectsStillPlay) {
  RestartSoundWithout({"sound/back.mp3"});
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Something bad happened while loading 'snd_back'"}}));
  sink.messages.clear();
  RobotsTouching();
  Ticks(3);
  // The two reports come from a single attempt, one from the sample layer and one from the step.
  // The steps after it do not try the track again.
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to play snd_back"}, {"World_Update", "Couldn't play snd_back!"}}));
  // The track is the last file to load, so its loss leaves the effects usable.
  EXPECT_EQ(SoundEvents(), (Events{"sound/bad.wav", "sound/bad.wav", "sound/bad.wav"}));
}

TEST_F(WorldSoundTest, AFailingEffectIsReportedOnEveryStepItIsDue) {
  player.failingPlays.insert("sound/bad.wav");
  RobotsTouching();
  // The collision sound is tried anew on both steps, and each failure gives its own pair of
  // reports: four messages in all.
  Ticks(2);
  const ReportList once = {{"bass", "Unable to play snd_bad"}, {"World_Update", "Couldn't play snd_bad!"}};
  ReportList twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(Reports(), twice);
}

TEST_F(WorldSoundTest, WithSoundOffNothingPlaysAndNothingIsReportedEvenWithoutSamples) {
  bool soundEnabled = true;
  // The flag starts as true, in line with the world's sound being on, so this click switches it
  // off.
  ClickSound(world, soundEnabled);
  EXPECT_FALSE(world.soundOn);
  EXPECT_FALSE(world.soundSetting);
  // With the sound off, loading is repeated with its first file missing, which leaves no sample
  // usable. The steps below must not even try to play one, or they would report it.
  RestartSoundWithout({"sound/good.wav"});
  sink.messages.clear();
  player.events.clear();
  RobotsTouching();
  PlaceBall(2.5f, -11.0f, 0.0f, 0.0f);
  Ticks(3);
  EXPECT_TRUE(SoundEvents().empty());
  EXPECT_TRUE(Reports().empty());
  // The first step still marks the track as started.
  EXPECT_TRUE(world.musicStarted) << "set without playing";
}

TEST_F(WorldSoundTest, SwitchingSoundOffAndOnRestartsTheTrack) {
  // Starts the track, so that the first click has one to stop.
  Tick();
  bool soundEnabled = true;
  ClickSound(world, soundEnabled);
  ClickSound(world, soundEnabled);
  EXPECT_EQ(SoundEvents(), (Events{"sound/back.mp3", "stop:sound/back.mp3", "sound/back.mp3"}));
  EXPECT_TRUE(world.soundOn);
  EXPECT_TRUE(world.soundSetting);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(WorldSoundTest, RestartStopsTheTrackAndStartsItAgainOnlyWhenSoundIsOn) {
  Tick();
  PressRestart(world, paused);
  // The first entry is the step's own start; the stop and the second start belong to the Restart.
  EXPECT_EQ(SoundEvents(), (Events{"sound/back.mp3", "stop:sound/back.mp3", "sound/back.mp3"}));
  bool soundEnabled = true;
  ClickSound(world, soundEnabled);
  // Removes the stop that the Sound click caused, leaving the second Restart to be judged alone.
  player.events.clear();
  PressRestart(world, paused);
  Ticks(2);
  // The music switch stops it, and the kick-off's switch to the user's setting (off) stops it again.
  EXPECT_EQ(SoundEvents(), (Events{"stop:sound/back.mp3", "stop:sound/back.mp3"}));
  EXPECT_FALSE(world.soundOn);
}

TEST_F(WorldSoundTest, AStopThatFailsIsReported) {
  player.failingStops.insert("sound/back.mp3");
  // SetMusic changes soundOn even when the stop fails, but not soundSetting, which a later
  // kick-off goes by.
  world.SetMusic(false);
  EXPECT_EQ(Reports(), (ReportList{{"World_Update", "Couldn't stop snd_back!"}}));
  EXPECT_FALSE(world.soundOn);
  EXPECT_TRUE(world.soundSetting) << "the music switch leaves the user's choice alone";
}

TEST_F(WorldSoundTest, AFailedTrackInTheSwitchGetsTheSwitchReport) {
  player.failingPlays.insert("sound/back.mp3");
  // Switching on tries the track at once, without waiting for a step. The failed try still sets
  // musicStarted.
  world.SetSound(true);
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to play snd_back"}, {"World_Update", "Couldn't play snd_back!"}}));
  EXPECT_TRUE(world.musicStarted);
}

TEST_F(WorldSoundTest, AFailedBombSoundIsReportedAfterTheSampleLayer) {
  player.failingPlays.insert("sound/bomb.wav");
  // Gets the track's start out of the way, so that the messages checked below come from the bomb
  // alone.
  Tick();
  sink.messages.clear();
  world.bomber.active = true;
  world.bomber.SetVelocity(Vec3{0.0f, 0.0f, 0.0f});
  // A timer of 1 brings the release within the next two steps.
  world.bomber.dropTimer = 1;
  Ticks(2);
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to play snd_bomb"}, {"World_Update", "Couldn't play snd_bomb!"}}));
}

TEST_F(WorldSoundTest, AWorldWithoutAPlayerReportsInsteadOfCrashing) {
  World silent;
  EXPECT_FALSE(silent.InitSound());
  // Called directly, PlayGood returns false and leaves only the sample layer's report. The
  // "World_Update" message for a failed effect appears when a step plays it.
  EXPECT_FALSE(silent.PlayGood());
  silent.SetSound(false);
  EXPECT_EQ(Reports(), (ReportList{{"bass", "Unable to init"}, {"bass", "Unable to play snd_good"},
                                {"World_Update", "Couldn't stop snd_back!"}}));
}

}  // namespace
