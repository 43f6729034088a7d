// The "Play online..." dialog: the lobby's address, "Host a match" with the room's code and a Copy
// The "Play online..." dialog: the lobby's address, "Host a match" with the room's code and a Copy
// button, "Join a match" by a code (or watch that room's match), the lobby's public rooms (a click
// joins a waiting one or watches one being played, and a name given lists the room hosted), and what
// is going on, until the match starts or the player closes it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/online_setup.h"
#include "app/public_room_watch.h"
#include "platform/ui/dialog.h"

class OnlineDialog : public ui::Dialog {
 public:
  // What the buttons do; the window owns the setup and plays the match it finds.
  struct Actions {
    std::function<void(const std::string& lobby, const std::string& publicName)> host;
    std::function<void(const std::string& lobby, const std::string& code)> join;
    // "Watch a match" with the code typed: true once the window watches it, which closes the dialog.
    std::function<bool(const std::string& lobby, const std::string& code)> watch;
    // The latest public list of that lobby, without waiting; null: no list is shown.
    std::function<PublicRoomsSeen(const std::string& lobby)> rooms;
  };
  OnlineDialog(const OnlineSetup& setup, std::string lobby, Actions actions);

  // The lobby's address as the field has it now.
  const std::string& Lobby() const { return lobby_; }

  bool OnOpen() override;
  void OnCommand(int id, int notifyCode) override;
  void OnTimer(unsigned id) override;
  // Enter in the code's field joins; elsewhere it does nothing, as there is no default button.
  void OnOK() override;

 protected:
  std::unique_ptr<ui::Window> MakeControl(const ui::ControlTemplate& control) override;

 private:
  void ReadLobby();
  // The setup's stage in the controls; the dialog ends itself once the match is played.
  void ShowStage();
  void ShowRooms();

  const OnlineSetup& setup_;
  std::string lobby_;
  Actions actions_;
  std::vector<net::PublicRoom> shownRooms_;  // the rows, in order
};
