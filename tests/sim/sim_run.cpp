// The in-process simulator run.
#include "sim/sim_run.h"

#include <sstream>

#include "sim_app.h"

namespace sim_test {

// Runs the simulator on string streams in place of the terminal, with a program name put in as
// argv[0], then keeps the status and both outputs and splits standard output into lines.
SimRun Simulate(std::vector<const char*> args, const std::string& input) {
  args.insert(args.begin(), "gridbrawl-sim");
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  SimRun run;
  run.status = sim::RunSimulator(static_cast<int>(args.size()), args.data(), in, out, err);
  run.out = out.str();
  run.err = err.str();
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  return run;
}

}  // namespace sim_test
