// The lobby's few seconds on a worker, so the window keeps drawing and answering while it is asked.
#include "app/online_setup.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "net/room_code.h"

namespace {

// Asks the lobby for a room on a worker thread and keeps one stage from that request to the
// match's end. Host and Join complete the plan and pass it to Ask, which starts the worker;
// TakeReady is then polled until it hands over the plan and keeper or the stage becomes Failed.
// From there Follow moves the stage with the session, and Words turns it into a sentence. The
// worker gets copies and answers through the future, so the members need no lock.
constexpr const char* kAgain = " Host again, or join another code.";

}  // namespace

bool OnlineSetup::Host(const std::string& lobby, OnlinePlan plan) {
  // False means a request is still running and nothing was changed. An empty address returns true
  // and shows as Failed.
  if (stage_ == Stage::Asking) return false;
  hosting_ = true;
  asked_.clear();
  plan.side = net::Side::Host;
  return Ask(lobby, std::move(plan));
}

bool OnlineSetup::Join(const std::string& lobby, const std::string& typedCode, OnlinePlan plan) {
  if (stage_ == Stage::Asking) return false;
  hosting_ = false;
  std::string code;
  if (!net::ReadRoomCode(typedCode, code)) {
    Fail(typedCode.empty() ? "Type the room's code the host was given, such as K7M-Q2P."
                           : "'" + typedCode + "' is not a room's code: a code reads like K7M-Q2P.");
    return true;
  }
  asked_ = net::ShowRoomCode(code);
  plan.side = net::Side::Joiner;
  plan.host = asked_;
  return Ask(lobby, std::move(plan));
}

bool OnlineSetup::Ask(const std::string& lobby, OnlinePlan plan) {
  code_.clear();
  lobby_ = lobby;
  if (lobby.empty()) {
    Fail("Type the lobby's address, such as lobby.example.org or 192.0.2.7:24643.");
    return true;
  }
  try {
    // The async policy matters: a deferred task would never report ready to TakeReady's zero wait,
    // and so would never run.
    answer_ = std::async(std::launch::async, [step = step_, lobby, plan = std::move(plan)]() mutable {
      Answer answer;
      answer.ok = step(lobby, plan, answer.keeper, answer.error);
      answer.plan = std::move(plan);
      return answer;
    });
  } catch (const std::system_error& error) {
    Fail(std::string("The lobby cannot be asked now: ") + error.what());
    return true;
  }
  // Set only after the worker has started, so a failed start stays at Failed and can be tried
  // again.
  stage_ = Stage::Asking;
  return true;
}

std::optional<OnlineSetup::Ready> OnlineSetup::TakeReady() {
  // The zero wait only polls, so the calling thread is not held up. get() then empties the future,
  // so an answer is taken once.
  if (stage_ != Stage::Asking || !answer_.valid() ||
      answer_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return std::nullopt;
  }
  Answer answer = answer_.get();
  if (!answer.ok) {
    Fail(answer.error);
    return std::nullopt;
  }
  code_ = answer.plan.roomCode;
  stage_ = hosting_ ? Stage::Waiting : Stage::Connecting;
  return Ready{std::move(answer.plan), std::move(answer.keeper)};
}

void OnlineSetup::Follow(net::SessionState state, bool paired, const std::string& endMessage) {
  // These stages have no session to follow, so a late report from an earlier match cannot
  // overwrite a new request.
  if (stage_ == Stage::Idle || stage_ == Stage::Asking || stage_ == Stage::Failed) return;
  switch (state) {
    case net::SessionState::Connecting:
      // A host waits until someone is paired with it; a joiner goes straight to Connecting.
      stage_ = hosting_ && !paired ? Stage::Waiting : Stage::Connecting;
      break;
    case net::SessionState::Playing: stage_ = Stage::Playing; break;
    case net::SessionState::Finished:
    case net::SessionState::Ended:
      // The first reason stays, including one given to Stop, however often the ending is reported.
      if (stage_ == Stage::Ended) return;
      stage_ = Stage::Ended;
      // The full stop is for Words, which appends kAgain: "The match is over. Host again, or join
      // another code."
      why_ = endMessage.empty() ? "The match is over." : endMessage + ".";
      break;
  }
}

void OnlineSetup::Stop(std::string why) {
  stage_ = Stage::Ended;
  why_ = std::move(why);
}

void OnlineSetup::Fail(std::string why) {
  stage_ = Stage::Failed;
  why_ = std::move(why);
}

std::string OnlineSetup::Words() const {
  switch (stage_) {
    case Stage::Idle: return "Host a match and tell your friend its code, or join one by the code you were told.";
    case Stage::Asking:
      return hosting_ ? "Asking the lobby at " + lobby_ + " for a room..."
                      : "Looking for room " + asked_ + " at the lobby at " + lobby_ + "...";
    case Stage::Waiting: return "Waiting for the other player: tell them the code " + code_ + ".";
    case Stage::Connecting: return "Connecting to the other player...";
    case Stage::Playing: return "Playing.";
    case Stage::Ended: return why_ + kAgain;
    case Stage::Failed: return why_;
  }
  return {};
}
