// The options the game and the simulator both take: how each is given, how its value is read, what
// it cannot go with, and the ranges their help gives, each from the constant it comes from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/option_reader.h"

namespace cli {

inline constexpr OptionSpec kHelpOption{"--help", OptionValue::None, "", 'h'};
inline constexpr OptionSpec kRecordOption{"--record", OptionValue::Required, "a file"};
inline constexpr OptionSpec kReplayOption{"--replay", OptionValue::Required, "a file"};
inline constexpr OptionSpec kHostOption{"--host", OptionValue::Optional};
inline constexpr OptionSpec kJoinOption{"--join", OptionValue::Required, "HOST or HOST:PORT"};
inline constexpr OptionSpec kLobbyOption{"--lobby", OptionValue::Required, "HOST or HOST:PORT"};
inline constexpr OptionSpec kWatchOption{"--watch", OptionValue::Required, "a room's code"};
inline constexpr OptionSpec kPublicOption{"--public", OptionValue::Required, "a room's name"};
inline constexpr OptionSpec kInputDelayOption{"--input-delay", OptionValue::Required};
inline constexpr OptionSpec kPlayer1Option{"--p1", OptionValue::Required};
inline constexpr OptionSpec kPlayer2Option{"--p2", OptionValue::Required};

inline constexpr const char* kHostWithJoin = "--host and --join cannot go together";
inline constexpr const char* kPublicWithoutLobbyHost = "--public lists a room at a lobby: give --host and --lobby too";

// --record FILE, --replay FILE: a file, never an empty name.
bool ReadFile(const GivenOption& given, std::string& path, std::string& error);
// --host [PORT]: the default port when none is given.
bool ReadHostPort(const GivenOption& given, std::uint16_t& port, std::string& error);
// --join HOST[:PORT].
bool ReadJoinAddress(const GivenOption& given, std::string& host, std::uint16_t& port, std::string& error);
// --lobby HOST[:PORT]: kept as given, once it reads as an address.
bool ReadLobbyAddress(const GivenOption& given, std::string& lobby, std::string& error);
// --public NAME: the name as the lobby's list will show it; refused when nothing of it can be shown.
bool ReadRoomName(const GivenOption& given, std::string& name, std::string& error);
// --input-delay N or auto.
bool ReadInputDelay(const GivenOption& given, int& delay, std::string& error);

// The ranges as the help texts give them: "0 to 4", "24642".
std::string InputDelayRange();
std::string DefaultPort();
std::string DefaultLobbyPort();

}  // namespace cli
