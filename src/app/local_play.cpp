// Play at this keyboard: the commands read, the tick run, the match recorded and told to the program.
#include "app/local_play.h"

#include <utility>

#include "app/computer_opponent.h"
#include "app/control_panel.h"
#include "app/game_resources.h"
#include "game/game_tick.h"
#include "game/world.h"
#include "input/keyboard_commands.h"
#include "input/pad_commands.h"
#include "views/field_view.h"

LocalPlay::LocalPlay(std::uint64_t seed, std::string recordPath, std::string player2Program,
                     ComputerOpponent& opponent)
    : seed_(seed), recordPath_(std::move(recordPath)), player2Program_(std::move(player2Program)),
      opponent_(opponent) {}

void LocalPlay::Start(const DriverLinks& links) {
  links_ = links;
  links_.world->random.Seed(seed_);
  if (!player2Program_.empty()) program_.emplace(player2Program_).Start();
  if (recordPath_.empty()) return;
  recorder_.emplace(seed_, std::vector<std::string>{});
  // On disk from the first tick, so a game that is killed or crashes leaves its replay; where that
  // cannot be, the match is still written whole when the game ends.
  std::string error;
  if (!recorder_->WriteAsItGoes(recordPath_, error)) {
    links_.tell("The replay will be written only when the game ends: " + error, resources::kAppTitle);
  }
}

void LocalPlay::OnTimer(bool tickMayRun) {
  if (!tickMayRun) return;
  PlayTick();
  if (program_) ReportProgramProblem();
}

MatchDriver::KeysAtKeyboard LocalPlay::Keys() const { return {true, !opponent_.DrivesPlayer2()}; }

bool LocalPlay::MatchUnderWay() const {
  return links_.world != nullptr && links_.world->score[0] + links_.world->score[1] > 0;
}

bool LocalPlay::SaveRecording(std::string& error) { return !recorder_ || recorder_->Save(recordPath_, error); }

TickCommands LocalPlay::ReadCommands() {
  TickCommands commands;
  links_.keyboardCommands->Read(commands);
  opponent_.Drive(*links_.world, commands);
  if (program_) program_->Drive(commands);
  commands.panel = links_.panel->TakeActions();
  links_.pads->Read(commands);
  return commands;
}

void LocalPlay::PlayTick() {
  const TickCommands commands = ReadCommands();
  links_.tick->Run(commands);
  if (recorder_) recorder_->Record(commands, *links_.world);
  if (program_) program_->Tell(*links_.world, links_.fieldView->requestedExtents);
}

void LocalPlay::ReportProgramProblem() {
  const std::string problem = program_->TakeProblem();
  if (!problem.empty()) links_.tell(problem, resources::kProgramCaption);
}
