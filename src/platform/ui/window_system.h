// The window layer's one event loop: SDL events, window timers, mouse capture, and composition of every host.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/renderer_choice.h"
#include "platform/ui/timer_queue.h"

namespace ui {

class HostWindow;
class Window;

class WindowSystem {
 public:
  // Sees an event before the windows do; returns true when it took it.
  using EventFilter = std::function<bool(const SDL_Event&)>;
  using Clock = std::chrono::steady_clock;

  // When the loop's latest wait for events began and ended, and how its latest composition went.
  struct LoopTimes {
    Clock::time_point waitBegan;
    Clock::time_point waitEnded;
    Clock::duration painting{};    // presenting excluded
    Clock::duration presenting{};  // round trip to the display included
  };

  static WindowSystem& Get();

  // Starts SDL's video and SDL2_ttf on the display the environment names. False when there is no
  // display to open windows on; SDL's in-memory drivers are used only when SDL_VIDEODRIVER names them.
  bool Startup();
  // The first part of Startup, for a caller that starts threads after it: picks the display driver
  // and starts SDL's event layer, where SDL connects to D-Bus and may fork a helper to do so. False,
  // as Startup, when there is no display.
  bool StartEvents();
  void Shutdown();
  bool Started() const { return started_; }

  void AddHost(HostWindow* host);
  void RemoveHost(HostWindow* host);
  HostWindow* FindHost(Uint32 windowId) const;
  // The host of the innermost modal run, where input without a window of its own goes.
  HostWindow* ActiveHost() const;

  TimerQueue& Timers() { return timers_; }
  // No window's timer fires while one of these lives, as behind a message box; holds nest.
  class TimerHold {
   public:
    explicit TimerHold(WindowSystem& system) : system_(system) { ++system_.timerHolds_; }
    ~TimerHold() { --system_.timerHolds_; }
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;

   private:
    WindowSystem& system_;
  };
  // When the window's timer id, whose delivery runs now, was due on its grid; empty otherwise.
  std::optional<Clock::time_point> TimerDue(const Window* window, unsigned id) const;
  const LoopTimes& Times() const { return times_; }
  RendererChoice& Renderers() { return renderers_; }

  void SetCapture(Window* window);
  void ReleaseCapture();
  Window* Capture() const { return capture_; }
  // A window is going away.
  void Forget(Window* window);

  // The key-state bits of the buttons held and of Shift and Ctrl.
  unsigned KeyStateFlags() const;
  void SetButtonHeld(unsigned bit, bool held);
  // The modifiers held when the key being handled was pressed, as its own event says: the keyboard's
  // state by the time a queued event is handled may already be past them.
  SDL_Keymod KeyMods() const { return keyMods_; }

  // Runs events, timers and composition until keepRunning returns false. Loops nest: a modal box
  // runs its own inside a handler, and every window's timers keep firing in it.
  void RunLoop(const std::function<bool()>& keepRunning, const EventFilter& filter = {});
  // One round: waits at most until the next timer is due, then events, timers and composition. Stops
  // taking events as soon as keepRunning says the loop is over.
  void PumpOnce(std::chrono::milliseconds maxWait, const EventFilter& filter = {},
                const std::function<bool()>& keepRunning = {});
  void Dispatch(const SDL_Event& event, const EventFilter& filter = {});
  // Returns whether any timer fired.
  bool FireTimers();
  void ComposeDirty();
  // The program was asked to end (SDL_QUIT): every modal run ends with cancel.
  bool QuitRequested() const { return quitRequested_; }

 private:
  // A sleeping loop is woken up to a few milliseconds late (2 to 4 ms seen on a virtual machine), but
  // not from sleeps as short as a tenth of a millisecond taken back to back. So the wait for events ends
  // this long before the next timer is due, and the rest is slept in short steps to the due time.
  static constexpr std::chrono::milliseconds kWakeMargin{5};
  // A composition after events, with a timer due this soon, is left to the round that fires it.
  static constexpr std::chrono::milliseconds kComposeWithTimerWithin{30};
  static constexpr std::chrono::microseconds kPreciseStep{100};

  WindowSystem();
  void StopEvents();
  void SleepUntilTimerDue();
  void ForgetDriverChoice();

  bool started_ = false;
  bool eventsStarted_ = false;
  bool quitRequested_ = false;
  bool driverChosen_ = false;
  std::vector<HostWindow*> hosts_;
  TimerQueue timers_;
  LoopTimes times_;
  RendererChoice renderers_;
  Window* capture_ = nullptr;
  unsigned buttonsHeld_ = 0;
  SDL_Keymod keyMods_ = KMOD_NONE;
  int timerHolds_ = 0;
};

}  // namespace ui
