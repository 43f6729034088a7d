// --sync-test: the simulator's run, every tick run again from up to N ticks back, gives the very trace
// of the plain run, views and sounds included.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim_app.h"

namespace {

// Records the trace of one scripted match and compares it, byte for byte, with the same match
// under --sync-test at three depths. RunTraced holds the command line they share, so the extra
// arguments are the only difference. The script mixes held keys with pause, sound and restart
// presses, so those are run again as well.
constexpr const char* kScript =
    "0-300 W LCTRL\n"
    "301-900 W LCTRL UP LEFT\n"
    "400 PAUSE\n"
    "430 PAUSE\n"
    "500 SOUND\n"
    "700 SOUND\n"
    "901-1500 W A RCTRL UP\n"
    "1200 RESTART\n"
    "1501-2400 S D DOWN RIGHT RCTRL\n";

std::string RunTraced(std::vector<const char*> extra, int& status, std::string& err) {
  std::vector<const char*> args = {"gridbrawl-sim", "--seed", "4", "--ticks", "2400", "--script", "-",
                                   "--set", "score1=2", "--trace"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::istringstream in(kScript);
  std::ostringstream out;
  std::ostringstream errors;
  status = sim::RunSimulator(static_cast<int>(args.size()), args.data(), in, out, errors);
  err = errors.str();
  return out.str();
}

TEST(SyncTestRunTest, EveryTickRunAgainGivesThePlainRunsTrace) {
  int status = 0;
  std::string err;
  const std::string plain = RunTraced({}, status, err);
  ASSERT_EQ(status, 0) << err;
  for (const char* depth : {"1", "8", "10"}) {
    const std::string checked = RunTraced({"--sync-test", depth}, status, err);
    ASSERT_EQ(status, 0) << "depth " << depth << ": " << err;
    // Comparing inside EXPECT_TRUE keeps two traces of 2400 ticks out of the failure message.
    EXPECT_TRUE(checked == plain) << "depth " << depth << ": the trace changed";
  }
}

}  // namespace
