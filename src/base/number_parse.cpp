// Number reading through std::from_chars, which neither skips blanks nor accepts trailing text.
#include "base/number_parse.h"

#include <charconv>
#include <cmath>

namespace {

template <typename T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseInt(std::string_view text, int& out) { return ParseWhole(text, out); }

bool ParseUnsigned64(std::string_view text, std::uint64_t& out) { return ParseWhole(text, out); }

bool ParseFloat(std::string_view text, float& out) {
  // from_chars rejects a leading '+', which people write; accept it before a digit or a point.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  float value = 0.0f;
  if (!ParseWhole(text, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

