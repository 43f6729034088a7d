// The simulator run in-process, as its command line would run it: status, output and lines.
#pragma once

#include <string>
#include <vector>

namespace sim_test {

struct SimRun {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::string> lines;  // out, line by line
};

// args without the program's name; input is what the run reads as standard input.
SimRun Simulate(std::vector<const char*> args, const std::string& input = "");

}  // namespace sim_test
