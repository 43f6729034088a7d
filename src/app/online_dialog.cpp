// The dialog only shows the setup and passes the buttons on; its timer follows the lobby and the match.
#include "app/online_dialog.h"

#include <SDL.h>

#include <utility>

#include "app/game_resources.h"
#include "app/text_field.h"

namespace {

constexpr unsigned kStageTimer = 1;
constexpr unsigned kStageMs = 100;

}  // namespace

OnlineDialog::OnlineDialog(const OnlineSetup& setup, std::string lobby, Actions actions)
    : ui::Dialog(resources::kOnlineBox), setup_(setup), lobby_(std::move(lobby)), actions_(std::move(actions)) {}

std::unique_ptr<ui::Window> OnlineDialog::MakeControl(const ui::ControlTemplate& control) {
  if (control.id == resources::kOnlineLobbyField || control.id == resources::kOnlineCodeField) {
    return std::make_unique<TextField>();
  }
  return ui::Dialog::MakeControl(control);
}

bool OnlineDialog::OnOpen() {
  ui::Dialog::OnOpen();
  if (ui::Window* field = GetDlgItem(resources::kOnlineLobbyField)) field->SetWindowText(lobby_);
  ShowStage();
  SetTimer(kStageTimer, kStageMs);
  return true;
}

void OnlineDialog::ReadLobby() {
  if (const ui::Window* field = GetDlgItem(resources::kOnlineLobbyField)) lobby_ = field->GetWindowText();
}

void OnlineDialog::OnCommand(int id, int notifyCode) {
  if (notifyCode != ui::kBnClicked) return ui::Dialog::OnCommand(id, notifyCode);
  switch (id) {
    case resources::kOnlineHostButton:
      ReadLobby();
      if (actions_.host) actions_.host(lobby_);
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
        EndDialog(ui::kIdOk);
        return;
      }
      break;
    case resources::kOnlineCopyButton:
      if (!setup_.Code().empty()) SDL_SetClipboardText(setup_.Code().c_str());
      break;
    default:
      ReadLobby();
      ui::Dialog::OnCommand(id, notifyCode);
      return;
  }
  ShowStage();
}

void OnlineDialog::OnOK() {
  const ui::Window* code = GetDlgItem(resources::kOnlineCodeField);
  if (code != nullptr && code->HasFocus()) OnCommand(resources::kOnlineJoinButton, ui::kBnClicked);
}

void OnlineDialog::OnTimer(unsigned id) {
  if (id == kStageTimer) ShowStage();
}

void OnlineDialog::ShowStage() {
  const OnlineSetup::Stage stage = setup_.GetStage();
  if (ui::Window* status = GetDlgItem(resources::kOnlineStatus)) status->SetWindowText(setup_.Words());
  const bool hosted = setup_.Hosting() && (stage == OnlineSetup::Stage::Waiting || stage == OnlineSetup::Stage::Connecting);
  if (ui::Window* code = GetDlgItem(resources::kOnlineCodeText)) code->SetWindowText(hosted ? setup_.Code() : "");
  if (ui::Window* copy = GetDlgItem(resources::kOnlineCopyButton)) copy->EnableWindow(hosted);
  const bool asking = stage == OnlineSetup::Stage::Asking;
  for (const int button : {resources::kOnlineHostButton, resources::kOnlineJoinButton}) {
    if (ui::Window* control = GetDlgItem(button)) control->EnableWindow(!asking);
  }
  if (stage == OnlineSetup::Stage::Playing) {
    ReadLobby();
    EndDialog(ui::kIdOk);
  }
}
