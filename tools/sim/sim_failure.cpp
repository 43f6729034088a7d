// The simulator's lines on the terminal, escaped.
#include "sim_failure.h"

#include "printable_text.h"

namespace sim {

void Tell(std::ostream& err, const std::string& message) {
  err << "gridbrawl-sim: " << Printable(message) << "\n";
}

int Fail(std::ostream& err, const std::string& message, int status) {
  Tell(err, message);
  return status;
}

}  // namespace sim
