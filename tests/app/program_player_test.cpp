// Player 2 driven by a real program: its lines hold the keys, a late answer keeps them, and a program
// that fails is reported once and leaves player 2 standing still.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "app/program_player.h"
#include "game/world.h"
#include "support/scratch_folder.h"
#include "views/device_viewport.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);  // a loaded machine may start a program slowly

class ProgramPlayerTest : public ::testing::Test {
 protected:
  std::string Program(const std::string& name, const std::string& body) {
    const std::filesystem::path path = scratch.Path() / name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
    return path.string();
  }
  PlayerCommands Player2(ProgramPlayer& program) {
    TickCommands commands;
    commands.players[1].kick = true;  // what the keyboard held: the program's keys take its place
    program.Drive(commands);
    return commands.players[1];
  }
  // Drives until player 2 holds wanted or something is reported, within the patience.
  bool Holds(ProgramPlayer& program, const PlayerCommands& wanted, std::string& problem) {
    for (const auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
      if (Player2(program) == wanted) return true;
      problem = program.TakeProblem();
      if (!problem.empty()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  std::string ProblemWithin(ProgramPlayer& program) {
    for (const auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
      Player2(program);
      if (std::string problem = program.TakeProblem(); !problem.empty()) return problem;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "";
  }

  test_support::ScratchFolder scratch;
  World world;
  RequestedExtents field;
  const PlayerCommands up{.forward = true};
  const PlayerCommands upLeft{.forward = true, .left = true};
};

TEST_F(ProgramPlayerTest, EachLineHoldsItsKeysAndALateAnswerKeepsThoseHeldBefore) {
  // Answers each trace line it reads with its player's number and the tick's number in it.
  ProgramPlayer program(Program("bot", "[ \"$1\" = 2 ] || exit 9\necho UP\nread line\n"
                                       "case \"$line\" in '{\"tick\":0,'*) echo 'up  left';; esac\nexec sleep 30\n"));
  ASSERT_TRUE(program.Start());
  std::string problem;
  ASSERT_TRUE(Holds(program, up, problem)) << problem;
  // No trace line yet, so no answer: the keys stay.
  for (int tick = 0; tick < 20; ++tick) EXPECT_EQ(Player2(program), up);
  program.Tell(world, field);
  ASSERT_TRUE(Holds(program, upLeft, problem)) << problem;
  // It sleeps now; the keys it sent last are held.
  for (int tick = 0; tick < 20; ++tick) EXPECT_EQ(Player2(program), upLeft);
  EXPECT_EQ(program.TakeProblem(), "");
}

TEST_F(ProgramPlayerTest, AProgramThatFailsIsReportedOnceAndPlayer2StandsStill) {
  struct Case {
    const char* name;
    std::string body;
    const char* says;
  };
  const Case cases[] = {
      {"dies", "echo UP\nread line\nexit 3\n", "' ended (exit status 3). Player 2 stands still from now on."},
      {"garbage", "echo UP\nread line\necho 'UP JUMP'\nexec sleep 30\n",
       "' wrote a line that is not player 2's keys: 'JUMP' is not a key of player 2 (UP DOWN LEFT RIGHT RCTRL)."},
      {"escapes", "echo UP\nread line\nprintf '\\033]0;X\\007\\n'\nexec sleep 30\n", "'?]0;X?' is not a key"},
      {"endless", "echo UP\nread line\nhead -c 5000 /dev/zero | tr '\\0' U\nexec sleep 30\n", "over 4096 characters"},
      {"closes", "echo UP\nread line\nexec >&-\nexec sleep 30\n", "' closed its output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramPlayer program(Program(c.name, c.body));
    ASSERT_TRUE(program.Start());
    std::string problem;
    ASSERT_TRUE(Holds(program, up, problem)) << problem;
    program.Tell(world, field);
    problem = ProblemWithin(program);
    EXPECT_NE(problem.find("The player 2 program '" + (scratch.Path() / c.name).string()), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    for (int tick = 0; tick < 20; ++tick) {
      EXPECT_EQ(Player2(program), PlayerCommands{});
      program.Tell(world, field);
    }
    EXPECT_EQ(program.TakeProblem(), "") << "reported twice";
  }
}

TEST_F(ProgramPlayerTest, AProgramThatCannotStartIsReportedAtOnce) {
  ProgramPlayer program((scratch.Path() / "nowhere").string());
  EXPECT_FALSE(program.Start());
  EXPECT_NE(program.TakeProblem().find("' cannot be started: No such file or directory."), std::string::npos);
  EXPECT_EQ(Player2(program), PlayerCommands{});
  EXPECT_EQ(program.TakeProblem(), "");
}

}  // namespace
