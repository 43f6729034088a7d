// SDL message boxes, bound to die with the game.
#include "platform/ui/system_message_box.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <mutex>

#include "platform/sdl/modal_box_scope.h"
#include "platform/ui/host_window.h"
#include "platform/ui/window_system.h"
#include "report/process_messages.h"

namespace ui {
namespace {

// SDL's X11 message box runs in a child process it forks, and the child holds the game's X
// connections too: if the game dies while a box is up, even by SIGKILL, the box and the game's frozen
// window stay on the screen. A child forked while this thread shows a box gets SIGKILL when the game
// goes. Only async-signal-safe calls here: the child of a threaded process runs this.
thread_local constinit bool showingBox = false;
pid_t boxOwner = 0;

void BindBoxChildToGame() {
  if (!showingBox) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The game may have died between the fork and the line above.
  if (getppid() != boxOwner) _exit(1);
}

// Marks the calling thread as showing a box while it lives.
class BoxChildBinding {
 public:
  BoxChildBinding() {
    static std::once_flag registered;
    std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, BindBoxChildToGame); });
    boxOwner = getpid();
    showingBox = true;
  }
  ~BoxChildBinding() { showingBox = false; }
  BoxChildBinding(const BoxChildBinding&) = delete;
  BoxChildBinding& operator=(const BoxChildBinding&) = delete;
};

constexpr int kYes = 1;
constexpr int kNo = 0;

// The box's button id, or empty when SDL could not show it.
std::optional<int> RunBox(const SDL_MessageBoxData& data) {
  const platform::ModalBoxScope modal;
  const BoxChildBinding boundToGame;
  HostWindow* host = WindowSystem::Get().ActiveHost();
  SDL_MessageBoxData shown = data;
  shown.window = host != nullptr ? host->SdlWindow() : nullptr;
  int pressed = -1;
  if (SDL_ShowMessageBox(&shown, &pressed) != 0) return std::nullopt;
  return pressed;
}

}  // namespace

bool ShowSystemMessageBox(const report::Message& message) {
  const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    kYes, "OK"};
  const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, message.caption.c_str(), message.text.c_str(),
                                1, &ok, nullptr};
  return RunBox(data).has_value();
}

std::optional<bool> AskSystemMessageBox(const report::Question& question) {
  const Uint32 escape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | (question.escapeSaysYes ? escape : 0u), kYes, question.yes.c_str()},
      {question.escapeSaysYes ? 0u : escape, kNo, question.no.c_str()},
  };
  const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, question.caption.c_str(),
                                question.text.c_str(), 2, buttons, nullptr};
  const std::optional<int> pressed = RunBox(data);
  if (!pressed) return std::nullopt;
  return *pressed == kYes;
}

}  // namespace ui
