// The test pad's script: plugging, held buttons over tick ranges, the stick, and the lines it refuses.
#include <gtest/gtest.h>

#include "input/pad_script.h"

namespace {

TEST(PadScriptTest, LinesHoldTheirItemsOverTheirTicks) {
  input::PadScript script;
  std::string error;
  // Lines end at a newline or a semicolon. A single number stands for one tick and a range
  // includes both ends, so 5-9 still holds at 9 and is over at 10.
  ASSERT_TRUE(input::PadScript::Parse("0 PLUG; 5-9 UP A STICK=-100,32767\n8-12 START RB STICK=5,6;20 UNPLUG",
                                      script, error))
      << error;
  EXPECT_TRUE(script.At(0).plug);
  EXPECT_FALSE(script.At(1).plug);
  EXPECT_FALSE(script.At(4).held.up);
  const input::PadScript::Step five = script.At(5);
  EXPECT_TRUE(five.held.up && five.held.a && !five.held.start);
  EXPECT_EQ(five.held.stickX, -100);
  EXPECT_EQ(five.held.stickY, 32767);
  // Tick 8 lies in both ranges: the buttons of both lines are held together, but there is only one
  // stick.
  const input::PadScript::Step eight = script.At(8);
  EXPECT_TRUE(eight.held.up && eight.held.start && eight.held.rightShoulder);
  EXPECT_EQ(eight.held.stickX, 5);  // the later line's stick
  EXPECT_FALSE(script.At(10).held.up);
  EXPECT_EQ(script.At(10).held.stickY, 6);
  EXPECT_EQ(script.At(13).held.stickY, 0);
  EXPECT_TRUE(script.At(20).unplug);
}

TEST(PadScriptTest, RefusesWhatItCannotRead) {
  // In order: a tick that is no number, no item, a range running backwards, a negative tick, an
  // unknown item, a stick with one value, a stick past 32767, and an item in lower case.
  const char* const bad[] = {"x PLUG", "5", "5-3 UP", "-1 UP", "1 JUMP", "1 STICK=1", "1 STICK=40000,0", "1 up"};
  for (const char* text : bad) {
    input::PadScript script;
    std::string error;
    EXPECT_FALSE(input::PadScript::Parse(text, script, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
