// The simulator's lines on the terminal: its name first, the text escaped, the status handed back.
#include "sim_failure.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(SimFailureTest, LinesNameTheSimulatorAndEscapeWhatTheyQuote) {
  struct Case {
    std::string message;
    std::string line;
  };
  const Case cases[] = {
      {"the host at localhost:24642 closed the connection",
       "gridbrawl-sim: the host at localhost:24642 closed the connection\n"},
      // A refusal reason comes from the other machine: it must not reach the terminal raw.
      {"the online match did not start: \033]0;owned\007", "gridbrawl-sim: the online match did not start: \\x1b]0;owned\\x07\n"},
      {"two\nlines", "gridbrawl-sim: two\\nlines\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream told;
    sim::Tell(told, c.message);
    EXPECT_EQ(told.str(), c.line);
    std::ostringstream failed;
    EXPECT_EQ(sim::Fail(failed, c.message, sim::kBadInput), sim::kBadInput);
    EXPECT_EQ(failed.str(), c.line);
  }
}

}  // namespace
