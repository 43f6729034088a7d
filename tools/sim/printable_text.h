// Text from the user, made safe to print on a terminal: a script or an argument may hold escape
// sequences that would retitle, clear or reprogram it when echoed in a message.
#pragma once

#include <string>
#include <string_view>

namespace sim {

// Control characters (C0, DEL and C1) and bytes that are not UTF-8 become escapes: "\n", "\t",
// "\r", "\x1b", "\xc2\x9b"; a backslash becomes "\\", so an escape is never mistaken for the text.
// Printable ASCII and other UTF-8 characters stay as they are.
std::string Printable(std::string_view text);

}  // namespace sim
