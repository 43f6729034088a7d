// SDL message boxes with the standard-error fallback.
#include "platform/ui/sdl_message_sink.h"

#include <cstdio>

#include "platform/sdl/modal_box_scope.h"
#include "platform/ui/host_window.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace ui {
namespace {

constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kIconHand = 0x10;
constexpr unsigned kIconExclamation = 0x30;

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
