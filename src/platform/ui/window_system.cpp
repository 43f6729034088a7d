// The event loop, timers, capture and the hosts it serves.
#include "platform/ui/window_system.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <thread>

#include "platform/ui/font.h"
#include "platform/ui/host_window.h"
#include "platform/ui/window.h"
#include "platform/ui/x11_error_guard.h"
#include "platform/ui/x11_unmap_notices.h"

namespace ui {
namespace {

TimerQueue::Duration SteadyNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

Uint32 EventWindowId(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_WINDOWEVENT: return event.window.windowID;
    default: return 0;
  }
}

// The display drivers to try, from the environment; null when there is no display to open on.
// SDL would otherwise fall back to drawing into memory, and its probing prints noise of its own.
const char* DisplayDrivers() {
  const bool x11 = SDL_getenv("DISPLAY") != nullptr;
  const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
  if (x11) return wayland ? "x11,wayland" : "x11";
  return wayland ? "wayland" : nullptr;
}

}  // namespace

WindowSystem& WindowSystem::Get() {
  static WindowSystem system;
  return system;
}

WindowSystem::WindowSystem() : timers_(SteadyNow) {}

bool WindowSystem::StartEvents() {
  if (eventsStarted_) return true;
  // A click on a window that is not yet active still reaches it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A driver named in SDL_VIDEODRIVER is used as it is (the tests name the offscreen one).
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
    const char* drivers = DisplayDrivers();
    if (drivers == nullptr) {
      SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    driverChosen_ = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    ForgetDriverChoice();
    return false;
  }
  eventsStarted_ = true;
  return true;
}

void WindowSystem::StopEvents() {
  if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  eventsStarted_ = false;
  ForgetDriverChoice();
}

bool WindowSystem::Startup() {
  if (started_) return true;
  if (!StartEvents()) return false;
  // Before SDL's video starts: SDL's own handler hands errors on to the one it found, and puts that
  // one back as it quits, when closing its connections may still read an error about a window that
  // went just before (a box closed as the game ends).
  GuardAgainstMessagesToGoneWindows();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    StopEvents();
    return false;
  }
  if (TTF_Init() != 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    StopEvents();
    return false;
  }
  KeepUnmapNotices();
  SDL_StopTextInput();
  started_ = true;
  quitRequested_ = false;
  return true;
}

void WindowSystem::Shutdown() {
  if (!started_) return;
  ReleaseCapture();
  TTF_Quit();
  ReleaseFontLookup();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  StopEvents();
  renderers_.Forget();
  started_ = false;
}

void WindowSystem::ForgetDriverChoice() {
  if (driverChosen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  driverChosen_ = false;
}

void WindowSystem::AddHost(HostWindow* host) { hosts_.push_back(host); }

void WindowSystem::RemoveHost(HostWindow* host) { std::erase(hosts_, host); }

HostWindow* WindowSystem::FindHost(Uint32 windowId) const {
  const auto found = std::find_if(hosts_.begin(), hosts_.end(), [windowId](HostWindow* h) { return h->Id() == windowId; });
  return found != hosts_.end() ? *found : nullptr;
}

HostWindow* WindowSystem::ActiveHost() const {
  const auto found = std::find_if(hosts_.rbegin(), hosts_.rend(), [](HostWindow* h) { return h->Enabled(); });
  return found != hosts_.rend() ? *found : nullptr;
}

void WindowSystem::SetCapture(Window* window) {
  if (capture_ == window) return;
  Window* previous = capture_;
  capture_ = window;
  if (previous != nullptr) previous->OnCaptureChanged();
  if (started_) SDL_CaptureMouse(SDL_TRUE);
}

void WindowSystem::ReleaseCapture() {
  if (capture_ == nullptr) return;
  Window* previous = capture_;
  capture_ = nullptr;
  if (started_) SDL_CaptureMouse(SDL_FALSE);
  previous->OnCaptureChanged();
}

void WindowSystem::Forget(Window* window) {
  if (capture_ == window) ReleaseCapture();
}

unsigned WindowSystem::KeyStateFlags() const {
  unsigned flags = buttonsHeld_;
  const SDL_Keymod mods = started_ ? SDL_GetModState() : KMOD_NONE;
  if ((mods & KMOD_SHIFT) != 0) flags |= kMkShift;
  if ((mods & KMOD_CTRL) != 0) flags |= kMkControl;
  return flags;
}

void WindowSystem::SetButtonHeld(unsigned bit, bool held) {
  if (held) {
    buttonsHeld_ |= bit;
  } else {
    buttonsHeld_ &= ~bit;
  }
}

void WindowSystem::RunLoop(const std::function<bool()>& keepRunning, const EventFilter& filter) {
  ComposeDirty();
  while (keepRunning()) PumpOnce(std::chrono::milliseconds(100), filter, keepRunning);
}

// SDL waits in whole milliseconds and wakes up to one late, and the system may wake the loop later
// still. So SDL is asked to wake a margin before the next timer is due, and the rest is slept in short
// steps to the due time itself, without events, which wait for so short a while.
void WindowSystem::PumpOnce(std::chrono::milliseconds maxWait, const EventFilter& filter,
                            const std::function<bool()>& keepRunning) {
  auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(maxWait);
  const auto untilTimer = timerHolds_ == 0 ? timers_.TimeUntilNext() : std::nullopt;
  bool timerEndsWait = false;
  if (untilTimer) {
    const auto beforeDue = std::chrono::floor<std::chrono::milliseconds>(*untilTimer - kWakeMargin);
    timerEndsWait = beforeDue < wait;
    wait = std::clamp(beforeDue, std::chrono::milliseconds::zero(), wait);
  }
  SDL_Event event;
  times_.waitBegan = Clock::now();
  const bool woken = SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())) != 0;
  if (!woken && timerEndsWait) SleepUntilTimerDue();
  times_.waitEnded = Clock::now();
  if (woken) {
    Dispatch(event, filter);
    // Once this loop's run has ended, what is still queued belongs to the loop outside it.
    while ((!keepRunning || keepRunning()) && SDL_PollEvent(&event) != 0) Dispatch(event, filter);
  }
  const bool fired = FireTimers();
  // A whole composition (the first one at a new size takes some 20 ms) right before a tick is due
  // would hold the tick up: the round of the tick composes it, once, after the tick's own frames.
  const auto next = timers_.TimeUntilNext();
  if (fired || !next || *next > kComposeWithTimerWithin) ComposeDirty();
}

// What is left after SDL's wait is about the margin: the wait is rounded down to whole milliseconds
// and SDL may end it up to a millisecond early.
void WindowSystem::SleepUntilTimerDue() {
  const auto untilTimer = timers_.TimeUntilNext();
  if (!untilTimer || *untilTimer <= TimerQueue::Duration::zero()) return;
  const Clock::time_point due = Clock::now() + *untilTimer;
  for (auto now = Clock::now(); now < due; now = Clock::now()) {
    std::this_thread::sleep_for(std::min<Clock::duration>(kPreciseStep, due - now));
  }
}

void WindowSystem::Dispatch(const SDL_Event& event, const EventFilter& filter) {
  // Raw X events name an X window, not SDL's: each host looks for its own.
  if (event.type == SDL_SYSWMEVENT) {
    for (HostWindow* host : hosts_) host->HandleEvent(event);
    return;
  }
  if (event.type == SDL_QUIT) {
    quitRequested_ = true;
    return;
  }
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) keyMods_ = static_cast<SDL_Keymod>(event.key.keysym.mod);
  if (filter && filter(event)) return;
  const Uint32 id = EventWindowId(event);
  HostWindow* host = id != 0 ? FindHost(id) : nullptr;
  // Input that names no window of ours (synthesised, or from a window that has gone) goes to the
  // innermost modal run.
  if (host == nullptr && id == 0) host = ActiveHost();
  if (host != nullptr) host->HandleEvent(event);
}

bool WindowSystem::FireTimers() {
  if (timerHolds_ > 0) return false;
  bool fired = false;
  timers_.FireDue([&fired](TimerQueue::Owner owner, unsigned id) {
    fired = true;
    // The queue only holds windows' timers, and a destroyed window's timers are gone.
    static_cast<Window*>(const_cast<void*>(owner))->OnTimer(id);
  });
  return fired;
}

void WindowSystem::ComposeDirty() {
  const std::vector<HostWindow*> hosts = hosts_;
  const Clock::time_point start = Clock::now();
  Clock::duration presenting{};
  bool composed = false;
  for (HostWindow* host : hosts) {
    if (!host->Dirty()) continue;
    presenting += host->Compose();
    composed = true;
  }
  if (!composed) return;
  times_.presenting = presenting;
  times_.painting = Clock::now() - start - presenting;
}

std::optional<WindowSystem::Clock::time_point> WindowSystem::TimerDue(const Window* window, unsigned id) const {
  const std::optional<TimerQueue::Duration> due = timers_.DueOfDelivery(window, id);
  if (!due) return std::nullopt;
  // The queue runs on the steady clock's time since its epoch.
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(*due));
}

}  // namespace ui
