// The simulator's run: read the input, build the match, run the ticks, trace, render and sum up.
#include "sim_app.h"

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "computer_drivers.h"
#include "replay/replay_recorder.h"
#include "replay/replay_writer.h"
#include "run_input.h"
#include "lobby_run.h"
#include "online_run.h"
#include "sim_failure.h"
#include "sim_match.h"
#include "stdin_player.h"
#include "sync_check.h"
#include "trace_line.h"
#include "view_capture.h"
#include "watch_run.h"
#include "win_tally.h"

namespace sim {
namespace {

// False once the stream has failed to write (a full disk), with error saying what was lost and why.
// errno is cleared before each write so that it names this stream's failure, not an older one.
bool Written(const std::ostream& out, const char* what, std::string& error) {
  if (out) return true;
  error = std::string("cannot write the ") + what + " to standard output";
  // errno can still be 0 after a failed write, and then the message ends without a reason.
  if (errno != 0) error += std::string(": ") + std::strerror(errno);
  return false;
}

bool WriteLine(std::ostream& out, const std::string& line, const char* what, std::string& error) {
  errno = 0;
  out << line;
  return Written(out, what, error);
}

bool FlushOutput(std::ostream& out, const char* what, std::string& error) {
  errno = 0;
  out.flush();
  return Written(out, what, error);
}

enum class TraceWrite { Written, ReaderGone, Failed };

// A bot reads each tick's line before it answers for the next tick, so the line goes out at once;
// a bot that has ended (a closed pipe) ends the run as the end of its input does.
TraceWrite WriteTrace(std::ostream& out, const std::string& line, bool toBot, std::string& error) {
  const bool written = WriteLine(out, line + "\n", "trace", error) && (!toBot || FlushOutput(out, "trace", error));
  if (written) return TraceWrite::Written;
  return toBot && errno == EPIPE ? TraceWrite::ReaderGone : TraceWrite::Failed;
}

bool MakeOutputFolder(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // create_directories also makes missing parents and reports no error for a folder that already
  // exists, so a second run into the same folder is accepted.
  if (ec || !std::filesystem::is_directory(dir)) {
    error = "cannot make the output folder '" + dir + "'";
    return false;
  }
  return true;
}

// What the summary counts: each a change seen after a tick, so paused ticks count nothing twice.
class MatchTally {
 public:
  void After(const World& world) {
    // Counts the tick on which goalCounter becomes 1, not the ticks it stays there: values 0, 1,
    // 1, 2 after four ticks make one goal.
    goals += world.counters.goalCounter == 1 && lastGoalCounter_ != 1;
    bombs += world.bomber.dropBomb && !lastDropBomb_;
    // Each bracket is 0 or 1, so losing both robots on one tick adds 2.
    trashed += (!world.robot1.alive && lastAlive_[0]) + (!world.robot2.alive && lastAlive_[1]);
    lastGoalCounter_ = world.counters.goalCounter;
    lastDropBomb_ = world.bomber.dropBomb;
    lastAlive_[0] = world.robot1.alive;
    lastAlive_[1] = world.robot2.alive;
  }
  int goals = 0;
  int bombs = 0;
  int trashed = 0;

 private:
  int lastGoalCounter_ = 0;
  bool lastDropBomb_ = false;
  // Both robots are taken as alive before the first tick, so one that is down after tick 0 already
  // counts as trashed.
  bool lastAlive_[2] = {true, true};
};

std::string SummaryLine(int ticks, const World& world, const MatchTally& tally, double seconds) {
  char line[256];
  // A run too short for the clock to measure gives rate 0 instead of a division by zero; 1000
  // ticks in 0.5 s give 2000.
  const double rate = seconds > 0.0 ? ticks / seconds : 0.0;
  std::snprintf(line, sizeof line,
                "ticks %d, score %d:%d, goals %d, bombs %d, trashed robots %d, wall time %.3f s, %.0f ticks/s\n",
                ticks, world.score[0], world.score[1], tally.goals, tally.bombs, tally.trashed, seconds, rate);
  return line;
}

}  // namespace

int RunSimulator(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
  SimOptions options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) return Fail(err, error, kBadInput);
  if (options.help) {
    out << UsageText();
    return 0;
  }
  if (!options.net.watchCode.empty()) return RunWatch(options, out, err);
  if (options.net.listRooms) return ListPublicRooms(options, out, err);
  RunInput input;
  if (!input.Load(options, in, error)) return Fail(err, error, kBadInput);
  if (!options.recordPath.empty() && !replay::CheckRecordPath(options.recordPath, error)) {
    return Fail(err, error, kBadInput);
  }
  if (!input.cutNote.empty()) Tell(err, input.cutNote);
  if (options.net.Online()) {
    return options.net.lobby.empty() ? RunOnline(options, input, out, err) : RunOnlineByLobby(options, input, out, err);
  }
  const bool rendering = !options.renderTicks.empty();
  if (rendering && options.renderTicks.back() >= input.ticks) {
    return Fail(err, "--render tick " + std::to_string(options.renderTicks.back()) + " is past the replay's end",
                kBadInput);
  }
  if (rendering && !MakeOutputFolder(options.outDir, error)) return Fail(err, error, kBadInput);

  std::optional<ViewCapture> capture;  // declared first: its windows outlive the match's views
  SimMatch match(options.soundFailures);
  if (rendering) {
    capture.emplace();
    if (!capture->Attach(match, error)) return Fail(err, error, kRunFailure);
  } else {
    match.SizeViewsWithoutWindows();
  }
  match.Start(input.seed, input.settings);
  std::optional<replay::ReplayRecorder> recorder;
  if (!options.recordPath.empty()) {
    recorder.emplace(input.seed, input.settingTexts);
    if (!recorder->WriteAsItGoes(options.recordPath, error)) return Fail(err, error, kRunFailure);
  }

  std::optional<SimSyncCheck> syncCheck;
  if (options.net.syncTestDepth > 0) syncCheck.emplace(match, options.net.syncTestDepth);

  MatchTally tally;
  WinTally wins;
  ComputerDrivers computers(options, input.seed);
  std::optional<StdinPlayer> bot;
  if (options.stdinPlayer) {
    bot.emplace(*options.stdinPlayer, in);
    std::signal(SIGPIPE, SIG_IGN);  // a bot that ends closes the pipe: the write tells, not a signal
  }
  bool readerGone = false;
  std::size_t nextRender = 0;
  int ticksRun = 0;
  const auto started = std::chrono::steady_clock::now();
  for (int t = 0; t < input.ticks; ++t) {
    TickCommands commands = input.At(t);
    computers.Drive(match.world, commands);
    if (bot) {
      const StdinPlayer::Read read = bot->Next(commands, error);
      if (read == StdinPlayer::Read::Bad) return Fail(err, error, kBadInput);
      if (read == StdinPlayer::Read::End) break;
    }
    ticksRun = t + 1;
    TickEvents events;
    if (!syncCheck) {
      events = match.RunTick(commands);
    } else if (!syncCheck->RunTick(commands, events, error)) {
      return Fail(err, "--sync-test: " + error, kRunFailure);
    }
    if (recorder) recorder->Record(commands, match.world);
    tally.After(match.world);
    wins.After(match.world);
    if (options.trace) {
      const TraceWrite written = WriteTrace(out, TraceLine(t, match, events, match.StateHash()), bot.has_value(), error);
      if (written == TraceWrite::Failed) return Fail(err, error, kRunFailure);
      if (written == TraceWrite::ReaderGone) {
        readerGone = true;
        break;
      }
    } else {
      for (const report::Message& m : events.messages) err << m.caption << ": " << m.text << "\n";
    }
    if (nextRender < options.renderTicks.size() && options.renderTicks[nextRender] == t) {
      ++nextRender;
      if (!capture->Capture(match, t, options.outDir, error)) return Fail(err, error, kRunFailure);
    }
    if (!input.Check(match.world, error)) return Fail(err, error, kRunFailure);
  }
  if (recorder && !recorder->Save(options.recordPath, error)) {
    return Fail(err, error, kRunFailure);
  }
  if (readerGone) return 0;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  const char* what = options.trace ? "trace" : "summary";
  if (options.summary && !WriteLine(out, wins.Json(ticksRun) + "\n", what, error)) {
    return Fail(err, error, kRunFailure);
  }
  if (!options.trace && !options.summary &&
      !WriteLine(out, SummaryLine(ticksRun, match.world, tally, elapsed.count()), what, error)) {
    return Fail(err, error, kRunFailure);
  }
  // What is still buffered could fail too; a truncated trace must not end with status 0.
  if (!FlushOutput(out, what, error)) return Fail(err, error, kRunFailure);
  return 0;
}

}  // namespace sim
