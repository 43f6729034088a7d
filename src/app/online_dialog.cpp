// The dialog only shows the setup and passes the buttons on; its timer follows the lobby and the match.
#include "app/online_dialog.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "app/game_resources.h"
#include "app/text_field.h"
#include "net/room_code.h"

namespace {

// Turns button clicks into calls of the owner's callbacks, and redraws the controls from a setup
// it only reads. Opening fills the lobby field, draws the stage and the room rows, and starts the
// timer that repeats both draws. The setup is held by reference, so it has to outlive the dialog.
// ShowRooms leaves the rows it drew in shownRooms_ and OnCommand looks a clicked row up there, so
// a click acts on what the player saw. Reaching Playing, or a watch callback that returns true,
// ends the dialog with kIdOk.
constexpr unsigned kStageTimer = 1;
constexpr unsigned kStageMs = 100;

// A row as the dialog has room for it: the name, and whether it waits or how the match stands; the
// code is not needed, as the row's button joins.
std::string RowWords(const net::PublicRoom& room) {
  if (room.stage == net::RoomStage::Waiting) return room.name + " - waiting";
  // A room "Arena" at 3 to 2 after 125 seconds reads "Arena - 3:2, 2:05": 125 / 60 gives the 2,
  // 125 % 60 leaves 5, and a remainder below ten gets a zero in front.
  const std::uint32_t seconds = room.playedSeconds % 60;
  return room.name + " - " + std::to_string(room.hostScore) + ":" + std::to_string(room.joinerScore) + ", " +
         std::to_string(room.playedSeconds / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

}  // namespace

OnlineDialog::OnlineDialog(const OnlineSetup& setup, std::string lobby, Actions actions)
    : ui::Dialog(resources::kOnlineBox), setup_(setup), lobby_(std::move(lobby)), actions_(std::move(actions)) {}

std::unique_ptr<ui::Window> OnlineDialog::MakeControl(const ui::ControlTemplate& control) {
  if (control.id == resources::kOnlineLobbyField || control.id == resources::kOnlineCodeField ||
      control.id == resources::kOnlinePublicField) {
    return std::make_unique<TextField>();
  }
  return ui::Dialog::MakeControl(control);
}

bool OnlineDialog::OnOpen() {
  ui::Dialog::OnOpen();
  // Has to come before ShowRooms, which copies the field back into lobby_ and would otherwise
  // replace the given address with the field's earlier text.
  if (ui::Window* field = GetDlgItem(resources::kOnlineLobbyField)) field->SetWindowText(lobby_);
  ShowStage();
  ShowRooms();
  SetTimer(kStageTimer, kStageMs);
  return true;
}

void OnlineDialog::ReadLobby() {
  // If the field is missing, the last known address stays.
  if (const ui::Window* field = GetDlgItem(resources::kOnlineLobbyField)) lobby_ = field->GetWindowText();
}

void OnlineDialog::OnCommand(int id, int notifyCode) {
  if (notifyCode != ui::kBnClicked) return ui::Dialog::OnCommand(id, notifyCode);
  switch (id) {
    case resources::kOnlineHostButton:
      ReadLobby();
      if (const ui::Window* name = GetDlgItem(resources::kOnlinePublicField); name && actions_.host) {
        actions_.host(lobby_, name->GetWindowText());
      }
      break;
    case resources::kOnlineJoinButton:
      ReadLobby();
      if (const ui::Window* code = GetDlgItem(resources::kOnlineCodeField); code && actions_.join) {
        actions_.join(lobby_, code->GetWindowText());
      }
      break;
    case resources::kOnlineWatchButton:
      ReadLobby();
      if (const ui::Window* code = GetDlgItem(resources::kOnlineCodeField);
          code && actions_.watch && actions_.watch(lobby_, code->GetWindowText())) {
        // Returns at once, so ShowStage below does not run on a dialog that has just been ended.
        EndDialog(ui::kIdOk);
        return;
      }
      break;
    case resources::kOnlineCopyButton:
      // An empty code leaves the player's clipboard as it was.
      if (!setup_.Code().empty()) SDL_SetClipboardText(setup_.Code().c_str());
      break;
    default: {
      // The third button has id kOnlineRoomButton + 2 and so gives row 2, which needs at least
      // three shown rooms. An id below the first button gives a negative difference that the cast
      // makes huge; the test on id rejects it.
      const std::size_t row = static_cast<std::size_t>(id - resources::kOnlineRoomButton);
      if (id >= resources::kOnlineRoomButton && row < shownRooms_.size()) {
        ReadLobby();
        const std::string code = net::ShowRoomCode(shownRooms_[row].code);
        // The stage is the one last drawn, so the click does what the button's caption said.
        if (shownRooms_[row].stage == net::RoomStage::Waiting) {
          if (actions_.join) actions_.join(lobby_, code);
        } else if (actions_.watch && actions_.watch(lobby_, code)) {
          EndDialog(ui::kIdOk);
          return;
        }
        break;
      }
      // The address is read before the base class handles the id, so Lobby() has the latest text
      // should that close the dialog.
      ReadLobby();
      ui::Dialog::OnCommand(id, notifyCode);
      return;
    }
  }
  ShowStage();
}

void OnlineDialog::OnOK() {
  const ui::Window* code = GetDlgItem(resources::kOnlineCodeField);
  if (code != nullptr && code->HasFocus()) OnCommand(resources::kOnlineJoinButton, ui::kBnClicked);
}

void OnlineDialog::OnTimer(unsigned id) {
  if (id != kStageTimer) return;
  ShowStage();
  ShowRooms();
}

// A row for each room: a waiting one to join, a played one with its score to watch.
void OnlineDialog::ShowRooms() {
  // Without this callback shownRooms_ stays empty, and OnCommand finds no room behind a row
  // button.
  if (!actions_.rooms) return;
  ReadLobby();
  const PublicRoomsSeen seen = actions_.rooms(lobby_);
  // Cut to the rows there are, so an index in shownRooms_ is also the row's number.
  shownRooms_.assign(seen.rooms.begin(),
                     seen.rooms.begin() + std::min<std::ptrdiff_t>(seen.rooms.size(), resources::kOnlineRoomRows));
  const bool asking = setup_.GetStage() == OnlineSetup::Stage::Asking;
  for (int row = 0; row < resources::kOnlineRoomRows; ++row) {
    const auto at = static_cast<std::size_t>(row);
    std::string words;
    if (at < shownRooms_.size()) {
      words = RowWords(shownRooms_[at]);
    } else if (row == 0 && !seen.error.empty()) {
      words = seen.error;
    } else if (row == 0) {
      // With no rooms, the first row carries one message: an error goes first, then the wait for
      // an answer, then the empty list. Without an address nothing is said to be asked.
      words = !seen.answered ? (lobby_.empty() ? "" : "Asking the lobby for its rooms...") : "No public rooms at this lobby.";
    }
    if (ui::Window* text = GetDlgItem(resources::kOnlineRoomText + row)) {
      if (text->GetWindowText() != words) text->SetWindowText(words);
    }
    // Not this window's own room, listed while it waits or is played here.
    const bool shown = at < shownRooms_.size();
    const bool played = shown && shownRooms_[at].stage == net::RoomStage::Playing;
    // Both codes are compared in the form shown to players, as the setup keeps its own that way.
    const bool usable = shown && !asking && net::ShowRoomCode(shownRooms_[at].code) != setup_.Code();
    if (ui::Window* button = GetDlgItem(resources::kOnlineRoomButton + row)) {
      const char* caption = played ? "Watch" : "Join";
      if (button->GetWindowText() != caption) button->SetWindowText(caption);
      button->SetVisible(shown);
      button->EnableWindow(usable && (!played || actions_.watch));
    }
  }
}

void OnlineDialog::ShowStage() {
  const OnlineSetup::Stage stage = setup_.GetStage();
  if (ui::Window* status = GetDlgItem(resources::kOnlineStatus)) status->SetWindowText(setup_.Words());
  // The setup keeps its code until the next request, so the stage is tested too: once the match
  // has ended, the code goes blank and Copy is disabled.
  const bool hosted = setup_.Hosting() && (stage == OnlineSetup::Stage::Waiting || stage == OnlineSetup::Stage::Connecting);
  if (ui::Window* code = GetDlgItem(resources::kOnlineCodeText)) code->SetWindowText(hosted ? setup_.Code() : "");
  if (ui::Window* copy = GetDlgItem(resources::kOnlineCopyButton)) copy->EnableWindow(hosted);
  const bool asking = stage == OnlineSetup::Stage::Asking;
  for (const int button : {resources::kOnlineHostButton, resources::kOnlineJoinButton}) {
    // The setup refuses both requests while one is running.
    if (ui::Window* control = GetDlgItem(button)) control->EnableWindow(!asking);
  }
  if (stage == OnlineSetup::Stage::Playing) {
    ReadLobby();
    EndDialog(ui::kIdOk);
  }
}
