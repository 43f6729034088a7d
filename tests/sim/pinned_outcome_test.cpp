// One match pinned to its outcome: a change that alters the match for every seed fails here.
//
// The digest below is the trace of this exact run, and the final hash the state it ends in. Change them
// only in the commit that means to change a rule of the match, and say in that commit which rule and why.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "sim/sim_run.h"

namespace {

// Two goals (the second at three goals brings bombers), six bombs, a robot trashed and the match
// restarted by it, and a press of Restart in between.
constexpr const char* kScript =
    "0-300 W LCTRL\n"
    "301-360 W D\n"
    "361-900 W LCTRL UP LEFT\n"
    "901-1500 W A RCTRL UP\n"
    "1501-2400 S D DOWN RIGHT RCTRL\n"
    "2401-2402 W\n"
    "2403 RESTART\n"
    "2404-3600 W LCTRL UP RIGHT\n"
    "3601-5000 W D UP RCTRL\n"
    "5001-6000 W A LCTRL DOWN LEFT\n";

constexpr const char* kArgs[] = {"--seed", "3",           "--ticks", "6000",        "--script", "-",
                                 "--set",  "score1=2",    "--set",   "ball.x=40",   "--set",    "ball.vx=0.5"};

constexpr std::uint64_t kPinnedTraceDigest = 0x4926b2f3482d6d36ULL;
// The match state's hash after the last tick, as the trace's last line gives it.
constexpr const char* kPinnedFinalHash = "\"hash\":\"2609c75149cb9a5c\"";
constexpr const char* kPinnedSummary = "ticks 6000, score 0:0, goals 2, bombs 6, trashed robots 1";

// FNV-1a over the bytes: the same on every machine and build.
std::uint64_t Digest(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string RunPinnedMatch(bool trace) {
  std::vector<const char*> args(std::begin(kArgs), std::end(kArgs));
  if (trace) args.push_back("--trace");
  const sim_test::SimRun run = sim_test::Simulate(args, kScript);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

TEST(PinnedOutcomeTest, TheScriptedMatchEndsAsItAlwaysHas) {
  EXPECT_EQ(RunPinnedMatch(false).rfind(kPinnedSummary, 0), 0u)
      << "the run no longer has the goals, bombs and trashing it pins";
  const std::string trace = RunPinnedMatch(true);
  const std::string last = trace.substr(trace.rfind('\n', trace.size() - 2) + 1);
  EXPECT_NE(last.find(kPinnedFinalHash), std::string::npos) << last;
  const std::uint64_t digest = Digest(trace);
  char text[32];
  std::snprintf(text, sizeof text, "0x%016llxULL", static_cast<unsigned long long>(digest));
  EXPECT_EQ(digest, kPinnedTraceDigest) << "trace digest now " << text;
}

}  // namespace
