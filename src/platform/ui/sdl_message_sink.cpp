// SDL message boxes with the standard-error fallback.
#include "platform/ui/sdl_message_sink.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <mutex>

#include "platform/sdl/modal_box_scope.h"
#include "platform/ui/host_window.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace ui {
namespace {

constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kIconHand = 0x10;
constexpr unsigned kIconExclamation = 0x30;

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

SDL_Window* ParentWindow(gfx::WindowHandle owner) {
  const auto* window = dynamic_cast<const Window*>(owner);
  HostWindow* host = window != nullptr ? window->Host() : nullptr;
  if (host == nullptr) host = WindowSystem::Get().ActiveHost();
  return host != nullptr ? host->SdlWindow() : nullptr;
}

}  // namespace

Uint32 MessageBoxFlags(unsigned style) {
  switch (style & kIconMask) {
    case kIconHand: return SDL_MESSAGEBOX_ERROR;
    case kIconExclamation: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

void SdlMessageSink::Show(gfx::WindowHandle owner, const report::Message& message) {
  if (WindowSystem::Get().Started()) {
    const platform::ModalBoxScope modal;
    const BoxChildBinding boundToGame;
    // The mouse may be held by a drag; the box needs it.
    WindowSystem::Get().ReleaseCapture();
    if (SDL_ShowSimpleMessageBox(MessageBoxFlags(message.style), message.caption.c_str(), message.text.c_str(),
                                 ParentWindow(owner)) == 0) {
      return;
    }
  }
  std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
}

}  // namespace ui
