// The computer opponent in real matches: it chases the ball, keeps out from under the bomber,
// reacts as late as its level says, never touches the match's random numbers and repeats itself
// exactly for the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "base/angles.h"
#include "computer/computer_player.h"
#include "game/random_generator.h"
#include "support/match_fixture.h"

namespace {

using computer::ComputerPlayer;
using computer::Level;

constexpr Level kLevels[] = {Level::Easy, Level::Normal, Level::Hard};

float Distance(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

class ComputerPlayerTest : public MatchFixture {
 protected:
  MatchState State() const {
    MatchState state;
    world.SaveState(state);
    return state;
  }
  // One tick with each computer driving its player; the keyboard drives nobody.
  void TickWith(std::vector<ComputerPlayer*> computers) {
    const MatchState state = State();
    TickCommands commands;
    for (ComputerPlayer* c : computers) commands.players[c->Player()] = c->Decide(state);
    Tick(commands);
  }
  // The robot's centre, the point it turns about.
  static float CentreX(const Robot& robot) { return robot.body.GetX() + robot.body.pivot.x; }
  static float CentreY(const Robot& robot) { return robot.body.GetY() + robot.body.pivot.y; }
  float BallDistance(const Robot& robot) {
    const Vec3 ball = *world.ball.GetCentrePoint();
    return Distance(CentreX(robot), CentreY(robot), ball.x, ball.y);
  }
};

TEST_F(ComputerPlayerTest, FromTheKickOffEachLevelDrivesEitherRobotToTheBallAndHitsIt) {
  for (Level level : kLevels) {
    for (int side = 0; side < 2; ++side) {
      world.RestartMatch();
      ComputerPlayer computer(side, level, 7);
      Robot& robot = side == 0 ? world.robot1 : world.robot2;
      Robot& other = side == 0 ? world.robot2 : world.robot1;
      PlaceRobot(other, -30.0f, 5.0f, 0.0f);  // out of the way
      const float before = BallDistance(robot);
      bool hit = false;
      for (int t = 0; t < 80 && !hit; ++t) {
        TickWith({&computer});
        const Vec3 v = world.ball.GetVelocity();
        hit = v.x != 0.0f || v.y != 0.0f;
      }
      EXPECT_TRUE(hit) << computer::LevelName(level) << " as player " << side + 1;
      EXPECT_LT(BallDistance(robot), before) << computer::LevelName(level) << " as player " << side + 1;
    }
  }
}

TEST_F(ComputerPlayerTest, ItSeesTheBallAndItsOwnRobotOnlyAfterItsReactionTime) {
  // Two computers watch the same match, player 1 with the ball straight ahead, until one of them sees
  // the ball put behind the robot, or its own robot turned round. Their keys part exactly a reaction
  // time later, not sooner.
  enum class Moved { Ball, OwnRobot };
  for (Moved moved : {Moved::Ball, Moved::OwnRobot}) {
    for (Level level : kLevels) {
      ClearTheField();
      PlaceRobot(world.robot1, -20.0f, -12.0f, -kHalfPi);
      PlaceBall(10.0f, -8.0f, 0.0f, 0.0f);  // level with the robot's centre
      const MatchState before = State();
      if (moved == Moved::Ball) {
        PlaceBall(-35.0f, -8.0f, 0.0f, 0.0f);
      } else {
        world.robot1.body.angle += kPi;
      }
      const MatchState after = State();
      ComputerPlayer same(0, level, 1);
      ComputerPlayer changed(0, level, 1);
      for (int t = 0; t < 10; ++t) ASSERT_EQ(same.Decide(before), changed.Decide(before));
      int parted = 0;
      while (parted < 100 && same.Decide(before) == changed.Decide(after)) ++parted;
      EXPECT_EQ(parted, computer::SkillOf(level).reactionTicks)
          << computer::LevelName(level) << (moved == Moved::Ball ? ", ball" : ", own robot");
    }
  }
}

TEST_F(ComputerPlayerTest, NoKeyIsPressedOrLetGoForLessThanThreeTicks) {
  // Every level against every other for half a minute of match time, with each key's runs measured.
  const MatchState start = State();
  for (Level one : kLevels) {
    for (Level two : kLevels) {
      world.RestoreState(start);
      ComputerPlayer players[] = {ComputerPlayer(0, one, 3), ComputerPlayer(1, two, 4)};
      std::vector<PlayerCommands> pressed[2];
      for (int t = 0; t < 1200; ++t) {
        const MatchState state = State();
        TickCommands record;
        for (int p = 0; p < 2; ++p) {
          record.players[p] = players[p].Decide(state);
          pressed[p].push_back(record.players[p]);
        }
        Tick(record);
      }
      for (const std::vector<PlayerCommands>& keys : pressed) {
        for (bool PlayerCommands::*key : {&PlayerCommands::forward, &PlayerCommands::backward, &PlayerCommands::left,
                                          &PlayerCommands::right, &PlayerCommands::kick}) {
          // Runs between two changes; the first and the last may be cut short by the match's ends.
          std::size_t changed = 0;
          for (std::size_t t = 1; t < keys.size(); ++t) {
            if (keys[t].*key == keys[t - 1].*key) continue;
            if (changed > 0) {
              EXPECT_GE(t - changed, 3u) << "tick " << t;
            }
            changed = t;
          }
        }
      }
    }
  }
}

TEST_F(ComputerPlayerTest, ARobotInTheBombersPathGetsOutOfItBeforeTheBombFalls) {
  // The bomber climbs the line x = 0 and drops its bomb where player 1's robot stands, at (0, -8).
  // Left standing, the robot is wrecked; driven by the computer, it is gone by then.
  struct Case {
    const char* who;
    std::optional<Level> level;
    bool survives;
  };
  const Case cases[] = {{"nobody", std::nullopt, false}, {"normal", Level::Normal, true}, {"hard", Level::Hard, true}};
  const MatchState start = State();
  for (const Case& c : cases) {
    world.RestoreState(start);
    ClearTheField();
    PlaceRobot(world.robot1, -2.5f, -12.0f, 0.0f);
    PlaceBall(30.0f, -20.0f, 0.0f, 0.0f);
    const Vec3 pivot = world.bomber.plane->body.pivot;
    world.bomber.active = true;
    world.bomber.dropTimer = 64;
    world.bomber.body.SetPosition(-pivot.x, -40.0f - pivot.y, 0.0f);
    world.bomber.SetVelocity(Vec3{0.0f, 0.5f, 0.0f});
    std::optional<ComputerPlayer> computer;
    if (c.level) computer.emplace(0, *c.level, 1);
    for (int t = 0; t < 70; ++t) {
      if (computer) {
        TickWith({&*computer});
      } else {
        Tick();
      }
    }
    ASSERT_FALSE(world.splats.nodes.empty()) << c.who << ": no bomb fell";
    EXPECT_EQ(world.robot1.alive, c.survives) << c.who;
  }
}

TEST_F(ComputerPlayerTest, AWreckedRobotGetsNoCommands) {
  world.robot2.SetTrashed(true);
  ComputerPlayer computer(1, Level::Hard, 1);
  const MatchState state = State();
  for (int t = 0; t < 30; ++t) EXPECT_EQ(computer.Decide(state), PlayerCommands{});
}

TEST_F(ComputerPlayerTest, TheMatchsRandomNumbersAreNeverDrawnAndTheSameSeedPlaysTheSameMatch) {
  // Two computers play each other for a minute of match time, twice from the same start.
  const MatchState start = State();
  const auto play = [&](std::uint64_t seed, std::vector<PlayerCommands>& out) {
    world.RestoreState(start);
    ComputerPlayer one(0, Level::Normal, computer::ComputerSeed(seed, 0));
    ComputerPlayer two(1, Level::Easy, computer::ComputerSeed(seed, 1));
    for (int t = 0; t < 2400; ++t) {
      const MatchState state = State();
      const RandomState random = world.random.Save();
      TickCommands commands;
      commands.players[0] = one.Decide(state);
      commands.players[1] = two.Decide(state);
      ASSERT_EQ(world.random.Save(), random) << "tick " << t;
      out.push_back(commands.players[0]);
      out.push_back(commands.players[1]);
      Tick(commands);
    }
  };
  std::vector<PlayerCommands> first;
  std::vector<PlayerCommands> again;
  play(11, first);
  play(11, again);
  EXPECT_EQ(first, again);
  EXPECT_NE(computer::ComputerSeed(11, 0), computer::ComputerSeed(11, 1));
  EXPECT_NE(computer::ComputerSeed(11, 1), computer::ComputerSeed(12, 1));
}

}  // namespace

TEST_F(ComputerPlayerTest, ABallTooNearItsOwnGoalToGetBehindIsClearedNotPutIn) {
  // The robot comes from the field towards a still ball too near its own goal to get behind: it must
  // play the ball, not leave it lying there, and send it away, not push it in.
  struct Start {
    float ballX, ballY, robotX, robotY;
  };
  constexpr Start kStarts[] = {{37.0f, -6.0f, 27.0f, -8.0f}, {36.5f, -11.0f, 26.0f, -4.0f}, {38.0f, -9.0f, 30.0f, -14.0f}};
  for (Level level : {Level::Normal, Level::Hard}) {
    for (int side = 0; side < 2; ++side) {
      for (const Start& start : kStarts) {
        const float end = side == 0 ? -1.0f : 1.0f;  // where its own goal lies
        world.RestartMatch();
        ClearTheField();
        Robot& robot = side == 0 ? world.robot1 : world.robot2;
        Robot& other = side == 0 ? world.robot2 : world.robot1;
        PlaceRobot(other, -end * 30.0f - 2.5f, 2.0f, 0.0f);  // far off at the other end
        // Facing its own goal: +y turned by the angle is the front.
        PlaceRobot(robot, end * start.robotX - 2.5f, start.robotY - 4.0f, end * -kHalfPi);
        PlaceBall(end * start.ballX, start.ballY, 0.0f, 0.0f);
        ComputerPlayer computer(side, level, 5);
        bool hit = false;
        for (int t = 0; t < 400; ++t) {
          TickWith({&computer});
          hit = hit || world.ball.GetVelocity().x != 0.0f || world.ball.GetVelocity().y != 0.0f;
        }
        EXPECT_TRUE(hit) << computer::LevelName(level) << " as player " << side + 1;
        EXPECT_EQ(world.score[1 - side], 0) << computer::LevelName(level) << " as player " << side + 1
                                            << ", ball at " << start.ballX << ", " << start.ballY;
      }
    }
  }
}
