// An online match in the game window: the connection, one frame of the session on each timer event,
// the status in the window's title, and each ending told to the player, who keeps a usable window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/connection_indicator.h"
#include "game/game_tick.h"
#include "game/match_cameras.h"
#include "game/score_labels.h"
#include "input/keyboard_commands.h"
#include "net/camera_framing.h"
#include "net/match_runner.h"
#include "net/peer_session.h"
#include "net/transport.h"
#include "platform/net/ice_link.h"
#include "replay/match_recording.h"

class ControlPanel;
class SoundBoard;
class World;

// How this machine takes part: hosting on a port, or joining a host.
struct OnlinePlan {
  net::Side side = net::Side::Host;
  std::string host;  // the joiner's
  std::uint16_t port = 0;
  int inputDelay = 0;
  std::uint64_t seed = 0;  // the host's choice for both
  std::string recordPath;  // where this machine's replay goes; empty: in the replay folder, kept only if not ended cleanly
  std::string roomCode;    // "K7M-Q2P" when the lobby paired the two
  std::shared_ptr<const platform::IceLink> link;  // the path ICE found, when the lobby paired the two
  // The host's stream to the lobby's spectators, told of every final tick; owned by the room's keeper,
  // which outlives the match. Null: nobody can watch.
  net::ConfirmedTickSink* spectators = nullptr;
  std::string publicName;  // the host's room is listed at the lobby under this name; empty: not listed
};

class OnlineGame : public net::ConfirmedTickSink {
 public:
  struct Links {
    World* world = nullptr;
    SoundBoard* sounds = nullptr;
    ControlPanel* panel = nullptr;
    input::KeyboardCommands* keyboard = nullptr;
    MatchCameras* cameras = nullptr;
    ScoreLabels labels;
    std::function<void()> refresh;
    std::function<void(const std::string&)> setTitle;
    std::function<void(const std::string&)> tell;  // a message box for the player
    std::function<void()> close;                   // ends the window: the match could not start
  };

  OnlineGame(OnlinePlan plan, std::unique_ptr<net::Transport> transport, Links links);

  // One timer event.
  void OnTimer();
  // Puts what the match is doing in the window's title.
  void ShowStatus(std::uint32_t nowMs);
  // Quit, Esc or the close box: the other side is told.
  void Leave();
  // Writes this machine's replay where one was asked for, or removes the one kept while it played;
  // false with the reason when that fails.
  bool SaveRecording(std::string& error);
  // The period the window's timer should have now: a match's 25 ms tick, or a slow beat while the
  // connection is being made, which needs no precise timing and so costs the machine next to nothing.
  unsigned TimerPeriodMs() const;
  // Non-zero when the match never started (nobody there, refused).
  int ExitStatus() const { return exitStatus_; }
  const net::PeerSession& Session() const { return session_; }
  // The connection's figures as the title last showed them; none unless the match is under way.
  const std::optional<ConnectionFigures>& ShownFigures() const { return shownFigures_; }

  void TickConfirmed(int tick, const TickCommands& record, std::uint64_t hash) override;

  static std::string Describe(const OnlinePlan& plan);

 private:
  void Begin();
  void Play(std::uint32_t nowMs);
  net::SideInput ReadLocalInput();
  void TakePanelPresses();
  void Finish();
  void StartRecording();
  void ForgetTicket();
  std::string KeepDesyncReplay();

  OnlinePlan plan_;
  std::unique_ptr<net::Transport> transport_;
  Links links_;
  net::PeerSession session_;
  std::optional<net::CameraFraming> framing_;
  std::optional<GameTick> tick_;
  std::optional<net::MatchRunner> runner_;
  std::optional<replay::MatchRecording> recording_;
  PanelActions sharedPresses_;  // Pause and Restart pressed since the last tick ran
  std::string title_;
  std::uint32_t titleShownMs_ = 0;
  int titleKind_ = -1;
  int deepestSinceTitle_ = 0;
  bool told_ = false;
  bool ticketForgotten_ = false;
  std::uint32_t ticketRefreshedMs_ = 0;
  std::optional<ConnectionFigures> shownFigures_;
  int exitStatus_ = 0;
};

// Opens the connection for the plan: the game uses ENet, tests their own.
using OnlineConnector = std::function<std::unique_ptr<net::Transport>(const OnlinePlan&, std::string& error)>;
