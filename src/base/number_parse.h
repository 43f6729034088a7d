// Strict number reading for typed-in input: the whole text must be the number, nothing else.
#pragma once

#include <cstdint>
#include <string_view>

bool ParseInt(std::string_view text, int& out);
bool ParseUnsigned64(std::string_view text, std::uint64_t& out);
// Decimal or exponent notation; no "nan", no "inf": a match never needs them.
bool ParseFloat(std::string_view text, float& out);

