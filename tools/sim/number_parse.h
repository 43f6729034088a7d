// Strict number reading for the simulator's input: the whole text must be the number, nothing else.
#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

bool ParseInt(std::string_view text, int& out);
bool ParseUnsigned64(std::string_view text, std::uint64_t& out);
// Decimal or exponent notation; no "nan", no "inf": a match never needs them.
bool ParseFloat(std::string_view text, float& out);

}  // namespace sim
