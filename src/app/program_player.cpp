// The program's lines in, the trace lines out, and one report when the program fails.
#include "app/program_player.h"

#include <utility>

#include "game/world.h"
#include "input/script_keys.h"
#include "trace/match_trace.h"

namespace {

constexpr int kPlayer2 = 1;
// A line this long without its end is no line of keys.
constexpr std::size_t kLongestLine = 4096;
constexpr int kClosedGraceTicks = 40;

// The program's words go into a box and on standard error: nothing in them may steer a terminal.
std::string Printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  }
  return text;
}

}  // namespace

ProgramPlayer::ProgramPlayer(std::string path) : path_(std::move(path)) {}

bool ProgramPlayer::Start() {
  std::string error;
  if (child_.Start(path_, {std::to_string(kPlayer2 + 1)}, error)) return true;
  Fail("cannot be started: " + error);
  return false;
}

void ProgramPlayer::Drive(TickCommands& commands) {
  if (!failed_) ReadLines();
  commands.players[kPlayer2] = failed_ ? PlayerCommands{} : held_;
}

void ProgramPlayer::ReadLines() {
  const bool open = child_.Receive(received_);
  for (std::size_t end; !failed_ && (end = received_.find('\n')) != std::string::npos;) {
    std::string error;
    if (!input::ParseKeyLine(std::string_view(received_).substr(0, end), kPlayer2, held_, error)) {
      Fail("wrote a line that is not player 2's keys: " + error);
    }
    received_.erase(0, end + 1);
  }
  if (!failed_ && received_.size() > kLongestLine) Fail("wrote a line of over 4096 characters");
  std::string how;
  if (!failed_ && child_.Ended(how)) Fail("ended (" + how + ")");
  // A program that ends closes its output a moment before it can be reaped: that is told apart
  // from one that closed its output and lives on.
  closedFor_ = open ? 0 : closedFor_ + 1;
  if (!failed_ && closedFor_ > kClosedGraceTicks) Fail("closed its output");
}

void ProgramPlayer::Tell(World& world, const RequestedExtents& field) {
  if (failed_) return;
  world.SaveState(state_);
  trace::TickTrace traced;
  traced.tick = tick_++;
  traced.field = &field;
  traced.labels[0] = std::to_string(world.score[0]);
  traced.labels[1] = std::to_string(world.score[1]);
  traced.hash = state_.Hash();
  if (!child_.Send(trace::TraceLine(world, traced) + "\n")) Fail("stopped reading its input");
}

void ProgramPlayer::Fail(const std::string& what) {
  failed_ = true;
  child_.Kill();
  problem_ = Printable("The player 2 program '" + path_ + "' " + what + ". Player 2 stands still from now on.");
}

std::string ProgramPlayer::TakeProblem() { return std::exchange(problem_, std::string()); }
