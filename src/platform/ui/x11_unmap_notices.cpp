// The X server's unmap notices, and the window manager asked for full screen directly.
#include "platform/ui/x11_unmap_notices.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace ui {
namespace {

bool IsX11UnmapNotice(const SDL_SysWMmsg& message) {
  return message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == UnmapNotify;
}

// Every raw X event goes through here as SDL reads it; only the unmap notices are kept.
int KeepOnlyUnmapNotices(void* /*unused*/, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  return event->syswm.msg != nullptr && IsX11UnmapNotice(*event->syswm.msg) ? 1 : 0;
}

bool X11WindowOf(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void KeepUnmapNotices() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) return;
  SDL_SetEventFilter(KeepOnlyUnmapNotices, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool IsUnmapNotice(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || !IsX11UnmapNotice(*event.syswm.msg)) return false;
  SDL_SysWMinfo info;
  return X11WindowOf(window, info) && event.syswm.msg->msg.x11.event.xunmap.window == info.info.x11.window;
}

// The request the window manager's protocol gives a client for a window already mapped.
bool AskWindowManagerForFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11WindowOf(window, info)) return false;
  Display* display = info.info.x11.display;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = info.info.x11.window;
  request.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = 1;  // add
  request.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  request.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(display);
  return true;
}

}  // namespace ui
