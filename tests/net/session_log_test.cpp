// The session log: what a loopback match logs agrees with what the sessions counted, timeouts are
// logged once each, and a log that cannot be written costs the match nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "net/session_log.h"
#include "support/online_pair.h"
#include "support/scratch_folder.h"

namespace {

using test_support::FileContents;
using test_support::ScratchFolder;

// One parsed log line. The text after the tick number stays unparsed in rest, with its leading
// space, and Field and the substr calls below count on that space.
struct LogLine {
  std::uint32_t ms = 0;
  std::string side;
  std::string event;
  int tick = 0;
  std::string rest;
};

// Every line must be of the log's one shape; one that is not fails the test.
std::vector<LogLine> ReadLog(const std::filesystem::path& path) {
  // Only these two sides and four events match, so a new kind of event has to be added here or
  // each of its lines fails the test. A line such as "1040ms host rollback tick=12 depth=3" leaves
  // " depth=3" in rest.
  static const std::regex shape(R"(^(\d+)ms (host|joiner) (rollback|wait|timeout|hash) tick=(\d+)(.*)$)");
  std::vector<LogLine> lines;
  std::istringstream in(FileContents(path));
  std::string text;
  std::smatch m;
  while (std::getline(in, text)) {
    if (!std::regex_match(text, m, shape)) {
      // ADD_FAILURE marks the test failed without returning, which a function with a return value
      // needs, and the lines after the bad one are still read.
      ADD_FAILURE() << "not a log line: " << text;
      continue;
    }
    lines.push_back({static_cast<std::uint32_t>(std::stoul(m[1])), m[2], m[3], std::stoi(m[4]), m[5]});
  }
  return lines;
}

// The space before the name and the "=" after it keep a name from matching the tail of a longer
// one. For " depth=3" the match is at 0 and the number at 0 + 5 + 2 = 7. A missing field gives -1,
// which falls below the lower bounds the callers check.
int Field(const LogLine& line, const std::string& name) {
  const std::size_t at = line.rest.find(" " + name + "=");
  return at == std::string::npos ? -1 : std::atoi(line.rest.c_str() + at + name.size() + 2);
}

net::SessionConfig Logged(net::SessionConfig config, const std::filesystem::path& path) {
  config.logPath = path.string();
  return config;
}

TEST(SessionLogTest, ALoopbackMatchLogsEachRollbackWaitAndHashAsTheSessionCountedThem) {
  constexpr int kTicks = 600;
  ScratchFolder folder;
  const auto hostLog = folder.Path() / "host.log";
  const auto joinerLog = folder.Path() / "joiner.log";
  net::SessionStats stats[2];
  {
    OnlinePair pair(Logged(OnlinePair::Config(net::Side::Host, kTicks, 5, 0), hostLog),
                    Logged(OnlinePair::Config(net::Side::Joiner, kTicks, 5, 0), joinerLog));
    // The joiner's packets take longer than prediction covers: the host waits; both mispredict.
    pair.network.SetLink(0, FakeNetwork::Link{60, 10, 5.0});
    pair.network.SetLink(1, FakeNetwork::Link{1000, 0, 0.0});
    ASSERT_TRUE(pair.Play(VaryingKeys));
    // The counts are copied out here because the pair is destroyed at the end of this block, and
    // the logs are complete only after that.
    stats[0] = pair.host.session.Stats();
    stats[1] = pair.joiner.session.Stats();
    ASSERT_EQ(pair.host.hashes, pair.joiner.hashes);
  }  // the sessions write what is left as they go
  const std::filesystem::path logs[2] = {hostLog, joinerLog};
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(logs[side].filename().string());
    std::map<std::string, int> count;
    int deepest = 0;
    std::vector<int> hashTicks;
    for (const LogLine& line : ReadLog(logs[side])) {
      EXPECT_EQ(line.side, side == 0 ? "host" : "joiner");
      EXPECT_GE(line.ms, 1000u);
      // A wait is counted by its reason as well: the search for a space starts at 1 to skip the
      // leading one, so " for=input" and whatever follows it gives the key "wait for=input". Other
      // events are counted under their bare name.
      count[line.event + (line.event == "wait" ? line.rest.substr(0, line.rest.find(' ', 1)) : "")] += 1;
      if (line.event == "rollback") {
        const int depth = Field(line, "depth");
        EXPECT_TRUE(depth >= 1 && depth <= net::kMaxPredictionTicks) << line.rest;
        deepest = std::max(deepest, depth);
      } else if (line.event == "hash") {
        EXPECT_NE(line.rest.find(" same"), std::string::npos) << line.rest;
        hashTicks.push_back(line.tick);
      }
    }
    EXPECT_GT(count["rollback"], 0);
    EXPECT_EQ(deepest, stats[side].depths.Max());
    EXPECT_EQ(count["wait for=input"], stats[side].waitingFrames);
    EXPECT_EQ(count["wait for=clock"], stats[side].slowedFrames);
    EXPECT_EQ(static_cast<int>(hashTicks.size()), stats[side].hashesChecked);
    // Sorting puts equal ticks side by side, which adjacent_find needs. The count alone would miss
    // one tick logged twice in place of another.
    std::sort(hashTicks.begin(), hashTicks.end());
    EXPECT_EQ(std::adjacent_find(hashTicks.begin(), hashTicks.end()), hashTicks.end()) << "a tick compared twice";
  }
  EXPECT_GT(stats[0].waitingFrames, 0) << "the host should have waited for the joiner's late inputs";
}

TEST(SessionLogTest, ASilentPeerIsLoggedInterruptedThenLostOnce) {
  ScratchFolder folder;
  const auto hostLog = folder.Path() / "host.log";
  net::SessionConfig hostConfig = Logged(OnlinePair::Config(net::Side::Host, 0, 5, 0), hostLog);
  // Both limits are far below the defaults' reach of this loop: the 300 frames after the joiner's
  // last must span more than 2000 ms for the loss to be seen.
  hostConfig.interruptedAfterMs = 500;
  hostConfig.lostAfterMs = 2000;
  {
    OnlinePair pair(hostConfig, OnlinePair::Config(net::Side::Joiner, 0, 5, 0));
    std::uint32_t now = 1000;
    pair.network.Connect();
    // The frame limit makes a session that never ends fail at the HowEnded check instead of
    // hanging the test.
    for (int frame = 0; frame < 400 && pair.host.session.State() != net::SessionState::Ended; ++frame) {
      now += net::kTickMs;
      pair.network.SetNow(now);
      pair.host.Frame(now, VaryingKeys);
      if (frame < 100) pair.joiner.Frame(now, VaryingKeys);  // then the joiner falls silent
    }
    ASSERT_EQ(pair.host.session.HowEnded(), net::Ending::Lost);
  }
  std::vector<std::string> timeouts;
  for (const LogLine& line : ReadLog(hostLog)) {
    if (line.event != "timeout") continue;
    timeouts.push_back(line.rest.substr(0, line.rest.find(' ', 1)));
    const int after = Field(line, "after_ms");
    // An interruption may be logged from 500 ms of silence, a loss from 2000 ms. The compared text
    // keeps its leading space, as cut from rest.
    EXPECT_GE(after, timeouts.back() == " what=lost" ? 2000 : 500) << line.rest;
    EXPECT_GT(line.tick, 0);
  }
  // Comparing the whole list checks the order and that each timeout was logged once, however many
  // silent frames came after it.
  EXPECT_EQ(timeouts, (std::vector<std::string>{" what=interrupted", " what=lost"}));
}

TEST(SessionLogTest, ALogThatCannotBeOpenedIsToldOnceAndTheMatchPlaysOn) {
  ScratchFolder folder;
  const auto pipe = folder.Path() / "unread.pipe";
  // A named pipe without a reader blocks a plain open for writing; a non-blocking one fails at
  // once with the "No such device or address" expected below.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::filesystem::path path;
    const char* reason;
  } cases[] = {{folder.Path() / "missing" / "session.log", "No such file or directory"},
               {folder.Path(), "Is a directory"},
               {pipe, "No such device or address"}};  // a pipe nobody reads: opening it would wait
  for (const auto& c : cases) {
    constexpr int kTicks = 200;
    // Until the capture is ended below, nothing may leave the test early, so the outcome goes into
    // played and is checked afterwards.
    testing::internal::CaptureStderr();
    bool played = false;
    std::vector<std::uint64_t> hashes;
    {
      OnlinePair pair(Logged(OnlinePair::Config(net::Side::Host, kTicks, 5, 0), c.path),
                      OnlinePair::Config(net::Side::Joiner, kTicks, 5, 0));
      played = pair.Play(VaryingKeys) && pair.host.session.State() == net::SessionState::Finished;
      hashes = pair.host.hashes;
    }
    // Read after the pair is gone, so a second message written while the sessions are destroyed
    // would also break the exact comparison below.
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(played) << c.path;
    EXPECT_EQ(hashes, StraightRun(VaryingKeys, kTicks, 5));
    EXPECT_EQ(told, "GRIDBRAWL_LOG: cannot open '" + c.path.string() + "' for the session log (" + c.reason +
                        "); the match goes on without it\n");
  }
}

TEST(SessionLogTest, OnlyAPathInTheEnvironmentTurnsTheLogOn) {
  const char* before = std::getenv("GRIDBRAWL_LOG");
  // Copied into a string because the setenv and unsetenv calls below may invalidate the pointer
  // getenv returned. Afterwards before is only tested for null, which tells an unset variable from
  // an empty one.
  const std::string kept = before != nullptr ? before : "";
  unsetenv("GRIDBRAWL_LOG");
  EXPECT_EQ(net::SessionLogPath(), "");
  setenv("GRIDBRAWL_LOG", "", 1);
  EXPECT_EQ(net::SessionLogPath(), "");
  setenv("GRIDBRAWL_LOG", "/tmp/a.log", 1);
  EXPECT_EQ(net::SessionLogPath(), "/tmp/a.log");
  // The environment belongs to the whole process, so it is put back for the tests that run later.
  // The checks above are EXPECTs, which do not return, so a failure still gets here.
  if (before != nullptr) {
    setenv("GRIDBRAWL_LOG", kept.c_str(), 1);
  } else {
    unsetenv("GRIDBRAWL_LOG");
  }
}

}  // namespace
