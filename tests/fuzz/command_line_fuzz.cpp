// Fuzz target: the simulator's command line (options and --set NAME=VALUE), split at NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"gridbrawl-sim"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  sim::SimOptions options;
  std::string error;
  if (!sim::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error) && error.empty()) {
    __builtin_trap();  // a refusal must say why
  }
  return 0;
}
