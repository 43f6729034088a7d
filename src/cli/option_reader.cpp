// getopt_long in the order the words come ('-' leads the short options: no word is moved), its own
// messages off (':'), and an abbreviated option refused as getopt_long would take it for the whole.
#include "cli/option_reader.h"

#include <getopt.h>

#include <utility>

namespace cli {
namespace {

// The option's name in a word: "--ticks=5" names "--ticks".
std::string_view NameIn(std::string_view word) {
  if (word.rfind("--", 0) != 0) return word;
  return word.substr(0, word.find('='));
}

std::string Unknown(std::string_view word) { return "unknown option '" + std::string(NameIn(word)) + "' (see --help)"; }

constexpr int kNotAnOption = 1;  // getopt_long's answer for a word that is no option, in this order
constexpr int kLongOption = 0;

}  // namespace

OptionReader::OptionReader(int argc, const char* const* argv, std::span<const OptionSpec> specs)
    : argc_(argc), argv_(argv), specs_(specs) {
  names_.reserve(specs.size());
  shortNames_ = "-:";
  for (const OptionSpec& spec : specs) {
    names_.emplace_back(spec.name.substr(2));
    if (spec.shortName != 0) shortNames_ += spec.shortName;
  }
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const int hasArg = specs[i].value == OptionValue::None       ? no_argument
                       : specs[i].value == OptionValue::Required ? required_argument
                                                                 : optional_argument;
    table_.push_back(option{names_[i].c_str(), hasArg, nullptr, kLongOption});
  }
  table_.push_back(option{nullptr, 0, nullptr, 0});
}

const OptionSpec* OptionReader::Spec(std::string_view word) const {
  for (const OptionSpec& spec : specs_) {
    if (spec.name == NameIn(word) || (word.size() == 2 && word[0] == '-' && word[1] == spec.shortName)) return &spec;
  }
  return nullptr;
}

bool OptionReader::Next(GivenOption& given, std::string& error) {
  // getopt_long keeps its place in globals: 0 starts it afresh on this line.
  if (!std::exchange(started_, true)) optind = 0;
  opterr = 0;
  const int at = optind == 0 ? 1 : optind;
  int index = -1;
  char* const* argv = const_cast<char* const*>(argv_);  // read only: nothing is moved in this order
  const int found = getopt_long(argc_, argv, shortNames_.c_str(), table_.data(), &index);
  if (found == -1) {
    // Short of the end, getopt_long stopped at "--", which here is no option at all.
    if (at < argc_) error = Unknown(argv_[at]);
    return false;
  }
  const std::string_view word = argv_[at];
  const OptionSpec* spec = Spec(word);
  if (found == kNotAnOption || spec == nullptr) {
    error = Unknown(word);
    return false;
  }
  if (found == ':') {
    error = "option " + std::string(spec->name) + " needs " + std::string(spec->needs);
    return false;
  }
  if (found == '?') {
    // A known name and still refused: it was given a value it takes none of.
    error = "option '" + std::string(spec->name) + "' takes no value";
    return false;
  }
  given.name = spec->name;
  given.value.reset();
  if (optarg != nullptr) {
    given.value = optarg;
  } else if (spec->value == OptionValue::Optional && optind < argc_ && argv_[optind][0] != '-') {
    given.value = argv_[optind++];
  }
  return true;
}

}  // namespace cli
