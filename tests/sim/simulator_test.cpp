// The simulator run end to end in-process: its trace, the script's panel actions, errors, determinism, pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <streambuf>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png/png_decoder.h"
#include "sim/sim_run.h"
#include "sim_app.h"
#include "rules/match_rules.h"

namespace {

using sim_test::SimRun;
using sim_test::Simulate;

// Runs whole matches through the simulator's command line and searches the printed text for the
// fields that matter. Simulate hands back the status, both outputs and the output split into
// lines; in a trace, line N is tick N, which is how the tests pick a moment of the match. The
// status is asserted before lines are indexed, since a refused run has none. Tests that compare
// whole traces fix the seed on both sides. The full-disk test calls RunSimulator directly to
// supply its own output stream, and the render tests change the working folder and restore it
// afterwards.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SimulatorTest, TraceHasOneObjectPerTickWithEveryField) {
  SimRun run = Simulate({"--ticks", "3", "--seed", "1", "--trace"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 3u);
  const std::string& first = run.lines[0];
  EXPECT_EQ(first.front(), '{');
  EXPECT_EQ(first.back(), '}');
  // The quotes and the colon around the name keep a short key such as x from matching inside a
  // longer word. Nested keys are found too, as the whole line is searched.
  for (const char* key : {"tick", "zoom", "paused", "score", "goalScorer", "counters", "pause", "respawn", "goal",
                          "win", "ball", "x", "y", "vx", "vy", "r", "visible", "robots", "angle", "alive",
                          "kicking", "kickTimer", "kickerY", "turningLeft", "turningRight", "texture", "bomber",
                          "active", "heading", "dropTimer", "dropBomb", "cooldown", "banner", "image", "counter",
                          "growth", "splats", "field", "sounds", "messages", "labels"}) {
    EXPECT_TRUE(Has(first, std::string("\"") + key + "\":")) << key;
  }
  // 9.89999962 is the float nearest to 9.9 written with nine significant digits, enough to read
  // the same float back.
  EXPECT_TRUE(Has(first, "\"tick\":0,\"zoom\":9.89999962,"));
  EXPECT_TRUE(Has(first, "\"sounds\":[\"back\"]"));
  EXPECT_TRUE(Has(first, "\"labels\":[\"0\",\"0\"]"));
  // The field's half size is 43 by 30 times the zoom: 43 * 9.9 = 425.7 and 30 * 9.9 = 297, the
  // first with float rounding.
  EXPECT_TRUE(Has(first, "\"field\":[-425.699982,-297,425.699982,297]"));
  EXPECT_TRUE(Has(run.lines[2], "\"tick\":2,"));
}

TEST(SimulatorTest, SoundFailuresAppearAtTheFrontOfTickZero) {
  SimRun run = Simulate({"--ticks", "2", "--trace", "--sound-fail", "back"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.lines[0],
                  "\"messages\":[{\"caption\":\"bass\",\"text\":\"Something bad happened while loading 'snd_back' (sound/back.mp3)\"},"
                  "{\"caption\":\"bass\",\"text\":\"Unable to play snd_back\"},"
                  "{\"caption\":\"World_Update\",\"text\":\"Couldn't play snd_back!\"}]"))
      << run.lines[0];
  // Messages belong to the tick that raised them; the next line starts with an empty list.
  EXPECT_TRUE(Has(run.lines[1], "\"messages\":[]"));
}

// The tenth goal's celebration and the win's end on the same step, each with its kick-off.
TEST(SimulatorTest, TheRestartAfterAWinStartsTheTrackOnce) {
  // With the score at 9 and the ball at x=300 moving right, the goal falls on tick 0 and makes it
  // 10. The long bomber cooldown outlasts the 100 ticks, so no bomber adds sounds of its own.
  SimRun run = Simulate({"--ticks", "100", "--trace", "--set", "score1=9", "--set", "ball.x=300", "--set", "ball.vx=5",
                         "--set", "bomberCooldown=100000"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(Has(run.lines[0], "\"score\":[10,0]")) << run.lines[0];
  // The search starts at tick 1, because tick 0 is the one that scores; the first line back at 0:0
  // is the restart.
  std::size_t restart = 1;
  while (restart < run.lines.size() && !Has(run.lines[restart], "\"score\":[0,0]")) ++restart;
  ASSERT_LT(restart, run.lines.size()) << "the match did not start again";
  // The closing bracket is part of the text, so a second start of the track on this tick would
  // fail the match.
  EXPECT_TRUE(Has(run.lines[restart], "\"sounds\":[\"stop:back\",\"back\"]")) << run.lines[restart];
}

TEST(SimulatorTest, ScriptKeysAndPanelActionsReachTheMatch) {
  // The second PAUSE on tick 6 undoes the one on tick 5, and SOUND on the same tick stops the
  // track. W ends at tick 19, so no key moves the robot away from its kick-off place when RESTART
  // comes at tick 30.
  const std::string script =
      "0-19 W        # player 1 drives forward\n"
      "5 PAUSE\n"
      "6 PAUSE SOUND\n"
      "8 NOKEYS\n"
      "30 RESTART\n";
  SimRun run = Simulate({"--ticks", "31", "--trace", "--script", "-"}, script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.lines[5], "\"paused\":true"));
  EXPECT_TRUE(Has(run.lines[6], "\"paused\":false"));
  EXPECT_TRUE(Has(run.lines[6], "\"sounds\":[\"stop:back\"]"));
  // Cuts out the part of a line from the robots up to the bomber, so that two ticks can be
  // compared without their tick numbers, which always differ.
  auto robots = [](const std::string& line) {
    const std::size_t from = line.find("\"robots\"");
    return line.substr(from, line.find("\"bomber\"") - from);
  };
  // W is still held in the script on tick 8, so without NOKEYS the robot would have gone on
  // driving.
  EXPECT_EQ(robots(run.lines[8]), robots(run.lines[7])) << "a failed keyboard read moves nothing";
  // By tick 20 the robot must have left its kick-off place; otherwise finding it there again at
  // tick 30 would prove nothing.
  EXPECT_FALSE(Has(run.lines[20], "\"x\":-11.3000002,\"y\":-11.5"));
  EXPECT_TRUE(Has(run.lines[30], "\"zoom\":9.89999962,"));
  EXPECT_TRUE(Has(run.lines[30], "\"robots\":[{\"x\":-11.3000002,\"y\":-11.5,"));
}

TEST(SimulatorTest, SetOverridesApplyBeforeTheFirstTick) {
  SimRun run = Simulate({"--ticks", "1", "--trace", "--set", "score1=7", "--set", "zoom=1", "--set", "ball.x=-25",
                      "--set", "robot2.vx=0.25"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.lines[0], "\"score\":[7,0]"));
  EXPECT_TRUE(Has(run.lines[0], "\"zoom\":1,"));
  // At zoom 1 the view is the plain 43 by 30 half size, so a view still using the default zoom
  // would show up as 425.7 by 297.
  EXPECT_TRUE(Has(run.lines[0], "\"field\":[-43,-30,43,30]")) << "the field view starts at the chosen zoom";
  EXPECT_TRUE(Has(run.lines[0], "\"ball\":{\"x\":-25,"));
  EXPECT_TRUE(Has(run.lines[0], "\"labels\":[\"7\",\"0\"]"));
}

TEST(SimulatorTest, BadInputExitsWithStatusTwoAndOneLine) {
  struct Case {
    std::vector<const char*> args;
    std::string input;
    std::string message;
  };
  const Case cases[] = {
      {{"--ticks", "ten"}, "", "malformed --ticks 'ten'"},
      {{"--set", "robot3.x=1"}, "", "unknown --set name 'robot3.x'"},
      {{"--script", "/nonexistent/match.txt"}, "", "cannot open script '/nonexistent/match.txt'"},
      {{"--script", "-"}, "0 W\n1-2 JUMP\n", "script line 2: unknown item 'JUMP'"},
      {{"--set", "score1=2147483647", "--set", "ball.vx=50"}, "", "--set score1=2147483647 is out of range"},
      {{"--set", "score2=-1"}, "", "--set score2=-1 is out of range"},
      // What a terminal would take for a new title and a cleared screen is shown, not obeyed.
      {{"--script", "-"}, "\033]0;X\007\033[2J\n", "got '\\x1b]0;X\\x07\\x1b[2J'"},
      {{"--script", "-"}, "0 W\xc2\x9b" "2J\n", "unknown item 'W\\xc2\\x9b2J'"},
      {{"--ticks", "\033[2J"}, "", "malformed --ticks '\\x1b[2J'"},
      {{"--script", "/nonexistent/\033[2J"}, "", "cannot open script '/nonexistent/\\x1b[2J'"},
  };
  for (const Case& c : cases) {
    SimRun run = Simulate(c.args, c.input);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    // Exactly one line break, the one that ends the message: input holding a line break of its own
    // must not add another.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // Taking the bytes as unsigned matters: where char is signed, a UTF-8 byte such as 0xc2 would
    // be negative and count as a control character.
    EXPECT_EQ(std::count_if(run.err.begin(), run.err.end(), [](unsigned char b) { return b < 0x20 && b != '\n'; }), 0)
        << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

// Standard output on a disk that fills after a number of bytes: what a full disk does to a stream.
class FullDiskBuffer : public std::streambuf {
 public:
  explicit FullDiskBuffer(std::size_t room) : room_(room) {}
  std::size_t written = 0;

 protected:
  // No put area is ever set, so each character written to the stream arrives here one by one and
  // the room is counted to the byte.
  int_type overflow(int_type c) override {
    // An end-of-file argument carries no character to store; returning anything but end-of-file
    // reports success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (written == room_) {
      // The expected message ends in the system's text for this error, so the reason has to be set
      // as a real failed write would set it.
      errno = ENOSPC;
      return traits_type::eof();
    }
    ++written;
    return c;
  }

 private:
  std::size_t room_;
};

// A trace or summary cut short by a full disk is a failed run, with the reason, never status 0.
TEST(SimulatorTest, OutputThatCannotBeWrittenFailsTheRunWithItsReason) {
  struct Case {
    std::vector<const char*> args;
    std::size_t room;
    const char* message;
  };
  // The trace breaks off partway at 3000 bytes and on its very first byte at 0; the summary line
  // is longer than 10 bytes, so it breaks off too.
  const Case cases[] = {
      {{"--ticks", "50", "--seed", "1", "--trace"}, 3000, "cannot write the trace to standard output: No space left on device"},
      {{"--ticks", "50", "--seed", "1", "--trace"}, 0, "cannot write the trace to standard output: No space left on device"},
      {{"--ticks", "50", "--seed", "1"}, 10, "cannot write the summary to standard output: No space left on device"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "gridbrawl-sim");
    FullDiskBuffer disk(c.room);
    std::ostream out(&disk);
    std::istringstream in;
    std::ostringstream err;
    EXPECT_EQ(sim::RunSimulator(static_cast<int>(args.size()), args.data(), in, out, err), 1) << c.message;
    EXPECT_EQ(err.str(), std::string("gridbrawl-sim: ") + c.message + "\n");
    // The bytes that fit are kept, and the count must end exactly at the room given.
    EXPECT_EQ(disk.written, c.room) << "the run stops at the first failed write";
  }
}

TEST(SimulatorTest, SameSeedAndScriptGiveByteIdenticalTraces) {
  const std::string script = "0-400 W A LCTRL\n100-700 UP RIGHT RCTRL\n900-1200 D S\n";
  // Bombers from the start make the random numbers matter.
  const std::string bomberScore = "score1=" + std::to_string(rules::kBomberScore);
  const std::vector<const char*> args = {"--ticks", "3000", "--trace", "--script", "-", "--set", bomberScore.c_str(),
                                         "--set", "bomberCooldown=0"};
  auto withSeed = [&](const char* seed) {
    // Each run gets its own copy of the arguments, so one run's seed does not end up in the next
    // run's list.
    std::vector<const char*> all = args;
    all.push_back("--seed");
    all.push_back(seed);
    return Simulate(all, script);
  };
  SimRun first = withSeed("77");
  SimRun second = withSeed("77");
  SimRun other = withSeed("78");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  // A different seed must change the trace; otherwise the equality above would also hold for a
  // simulator that ignores its seed.
  EXPECT_NE(first.out, other.out);
  EXPECT_TRUE(Has(first.out, "\"active\":true")) << "a bomber flew";
}

TEST(SimulatorTest, SummaryLineWithoutTrace) {
  SimRun run = Simulate({"--ticks", "50", "--seed", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 1u);
  // The text stops before the wall time and the speed, which vary from run to run; only their
  // labels are checked.
  EXPECT_TRUE(Has(run.lines[0], "ticks 50, score 0:0, goals 0, bombs 0, trashed robots 0, wall time "));
  EXPECT_TRUE(Has(run.lines[0], " ticks/s"));
}

// Runs from the assets folder so the views find Textures/ as the game does.
class SimulatorRenderTest : public ::testing::Test {
 protected:
  // The current folder is saved before it is changed, as TearDown needs it. The process number in
  // the output folder's name keeps test processes running side by side apart.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(GB_ASSETS_DIR);
    out_ = std::filesystem::temp_directory_path() / ("gb_sim_render_" + std::to_string(::getpid()));
  }
  // Leaves the assets folder first, so later tests in this process start where they would have
  // without this one. Removing a folder that was never created is no error.
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(out_);
  }
  std::filesystem::path previous_;
  std::filesystem::path out_;
};

TEST_F(SimulatorRenderTest, RenderWritesTheThreeViewsAtTheWindowSizes) {
  const std::string dir = out_.string();
  // Five ticks run as 0 to 4, so the pictures are of the first and the last tick.
  SimRun run = Simulate({"--ticks", "5", "--seed", "1", "--render", "0,4", "--out", dir.c_str()});
  ASSERT_EQ(run.status, 0) << run.err;
  struct Picture {
    const char* name;
    int width, height;
  };
  for (int tick : {0, 4}) {
    // Two ticks with three views each give six files, named like tick-0-field.png. Decoding each
    // one proves it is a complete PNG, not just that a file exists.
    for (const Picture& p : {Picture{"field", 779, 557}, Picture{"player1", 195, 163}, Picture{"player2", 195, 163}}) {
      const std::string path = dir + "/tick-" + std::to_string(tick) + "-" + p.name + ".png";
      RgbaImage image;
      std::string error;
      ASSERT_TRUE(platform::DecodePngFile(path, image, error)) << path << ": " << error;
      EXPECT_EQ(image.width, p.width) << path;
      EXPECT_EQ(image.height, p.height) << path;
    }
  }
}

}  // namespace
