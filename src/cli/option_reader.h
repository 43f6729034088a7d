// The command line read through glibc's getopt_long, one option at a time in the order given, with
// every mistake refused by name.
#pragma once

#include <getopt.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class OptionValue {
  None,      // --trace
  Required,  // --ticks N or --ticks=N; the next word is the value even when it starts with '-'
  Optional,  // --host, --host=PORT or --host PORT; a next word that starts with '-' is no value
};

// One option as both programs describe it.
struct OptionSpec {
  std::string_view name;  // with its dashes: "--ticks"
  OptionValue value = OptionValue::None;
  std::string_view needs = "a value";  // the refusal of a missing value says the option needs this
  char shortName = 0;                  // '-h' for --help; 0: none
};

// One option as given.
struct GivenOption {
  std::string_view name;              // the spec's
  std::optional<std::string> value;   // none: given without one
};

class OptionReader {
 public:
  OptionReader(int argc, const char* const* argv, std::span<const OptionSpec> specs);
  OptionReader(const OptionReader&) = delete;
  OptionReader& operator=(const OptionReader&) = delete;

  // The next option given. False at the end of the line, and on a mistake with error saying what
  // it is (an unknown option, a missing value, a value for an option that takes none).
  bool Next(GivenOption& given, std::string& error);

 private:
  const OptionSpec* Spec(std::string_view word) const;

  int argc_;
  const char* const* argv_;
  std::span<const OptionSpec> specs_;
  std::vector<std::string> names_;  // the table points into these
  std::vector<option> table_;
  std::string shortNames_;
  bool started_ = false;
};

}  // namespace cli
