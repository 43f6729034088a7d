// The reader under both programs: the words it takes as values, and the words it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/option_reader.h"

namespace {

constexpr cli::OptionSpec kSpecs[] = {
    {"--help", cli::OptionValue::None, "", 'h'},
    {"--ticks", cli::OptionValue::Required},
    {"--host", cli::OptionValue::Optional},
    {"--hostname", cli::OptionValue::Required, "a name"},
};

// Each option read as NAME or NAME=VALUE, then the refusal when there is one.
std::string Read(std::vector<const char*> args) {
  args.insert(args.begin(), "program");
  cli::OptionReader reader(static_cast<int>(args.size()), args.data(), kSpecs);
  cli::GivenOption given;
  std::string error;
  std::string read;
  while (reader.Next(given, error)) {
    read += std::string(given.name) + (given.value ? "=" + *given.value : "") + " ";
  }
  return read + error;
}

TEST(OptionReaderTest, ReadsTheWordsInOrderAndRefusesByName) {
  struct Case {
    std::vector<const char*> args;
    std::string read;
  };
  const Case cases[] = {
      {{}, ""},
      {{"-h", "--ticks", "-1", "--ticks=7"}, "--help --ticks=-1 --ticks=7 "},
      // An optional value is the next word only when that is no option.
      {{"--host", "--host", "80", "--host=", "--host", "-5"}, "--host --host=80 --host= --host unknown option '-5' (see --help)"},
      // An exact name is never taken for the longer one it begins.
      {{"--hostname", "h", "--host"}, "--hostname=h --host "},
      {{"--ticks"}, "option --ticks needs a value"},
      {{"--hostname"}, "option --hostname needs a name"},
      {{"--help=1"}, "option '--help' takes no value"},
      {{"--tick", "3"}, "unknown option '--tick' (see --help)"},
      {{"--hos"}, "unknown option '--hos' (see --help)"},
      {{"--nope=3", "--help"}, "unknown option '--nope' (see --help)"},
      {{"word", "--help"}, "unknown option 'word' (see --help)"},
      {{"--help", "--", "--help"}, "--help unknown option '--' (see --help)"},
      {{"-x"}, "unknown option '-x' (see --help)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.args), c.read);
    // Read again: nothing of the line before is left over.
    EXPECT_EQ(Read(c.args), c.read);
  }
}

}  // namespace
