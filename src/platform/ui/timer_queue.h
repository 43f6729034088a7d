// Window timers: each fires on a fixed grid from a monotonic clock, once per due time, never inside itself.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

class TimerQueue {
 public:
  using Duration = std::chrono::nanoseconds;
  using Clock = std::function<Duration()>;
  using Owner = const void*;
  using Deliver = std::function<void(Owner owner, unsigned id)>;

  // clock: a monotonic time; the window layer passes the steady clock, tests their own.
  explicit TimerQueue(Clock clock);

  // Starts (or restarts) the owner's timer id; the first event is one period from now.
  void Set(Owner owner, unsigned id, unsigned periodMs);
  void Kill(Owner owner, unsigned id);
  void KillAll(Owner owner);

  // Delivers every timer that is due, once. A tick that comes late keeps the grid when it is less
  // than a period late; a longer stall (a message box, a slow frame) drops the missed ticks and starts
  // a new grid, so it is never followed by a burst. A timer whose handler is still running, because
  // the handler pumps events itself, is not delivered again.
  void FireDue(const Deliver& deliver);
  // Time until the earliest timer is due (zero when one is overdue); empty when no timer runs.
  std::optional<Duration> TimeUntilNext() const;
  // The grid time the owner's timer id was due at, while its delivery runs; empty otherwise.
  std::optional<Duration> DueOfDelivery(Owner owner, unsigned id) const;
  bool Empty() const { return timers_.empty(); }

 private:
  struct Timer {
    Owner owner;
    unsigned id;
    Duration period;
    Duration due;
    bool running;
    Duration deliveredFor{};  // the due time of the delivery running now
  };
  const Timer* Find(Owner owner, unsigned id) const;
  Timer* Find(Owner owner, unsigned id);

  Clock clock_;
  std::vector<Timer> timers_;
};

}  // namespace ui
