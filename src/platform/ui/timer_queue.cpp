// The timer grid.
#include "platform/ui/timer_queue.h"

#include <algorithm>
#include <utility>

namespace ui {

// Keeps timers by owner and id and hands the due ones to a callback. Set plans the first due time,
// FireDue moves each due timer on before delivering it, and TimeUntilNext tells how long nothing
// will be due. The running flag spans a delivery: it bars a second one inside the first and lets
// DueOfDelivery answer.
TimerQueue::TimerQueue(Clock clock) : clock_(std::move(clock)) {}

const TimerQueue::Timer* TimerQueue::Find(Owner owner, unsigned id) const {
  const auto found =
      std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.owner == owner && t.id == id; });
  return found != timers_.end() ? &*found : nullptr;
}

TimerQueue::Timer* TimerQueue::Find(Owner owner, unsigned id) {
  return const_cast<Timer*>(std::as_const(*this).Find(owner, id));
}

void TimerQueue::Set(Owner owner, unsigned id, unsigned periodMs) {
  // A zero period would leave the timer due at every instant, so it counts as 1 ms.
  const Duration period = std::chrono::milliseconds(std::max(periodMs, 1u));
  const Duration due = clock_() + period;
  if (Timer* timer = Find(owner, id)) {
    // The running flag is left alone, so a handler that restarts its own timer is still not
    // entered again.
    timer->period = period;
    timer->due = due;
    return;
  }
  timers_.push_back(Timer{owner, id, period, due, false});
}

void TimerQueue::Kill(Owner owner, unsigned id) {
  std::erase_if(timers_, [&](const Timer& t) { return t.owner == owner && t.id == id; });
}

void TimerQueue::KillAll(Owner owner) {
  std::erase_if(timers_, [&](const Timer& t) { return t.owner == owner; });
}

void TimerQueue::FireDue(const Deliver& deliver) {
  // Handlers may set, kill or re-enter timers, so each one is looked up afresh by its key.
  std::vector<std::pair<Owner, unsigned>> due;
  const Duration now = clock_();
  for (const Timer& timer : timers_) {
    if (!timer.running && timer.due <= now) due.emplace_back(timer.owner, timer.id);
  }
  for (const auto& [owner, id] : due) {
    Timer* timer = Find(owner, id);
    // An earlier handler in this pass may have killed this timer, or this pass may run inside its
    // handler.
    if (timer == nullptr || timer->running) continue;
    timer->deliveredFor = timer->due;
    timer->due += timer->period;
    // With period 25 and due time 100, firing at 110 plans 125 and keeps the grid; firing at 130
    // finds 125 already past and plans 155.
    if (timer->due <= now) timer->due = now + timer->period;
    timer->running = true;
    deliver(owner, id);
    // The handler may have killed the timer or made the vector move, so the old pointer cannot be
    // used.
    if (Timer* after = Find(owner, id)) after->running = false;
  }
}

std::optional<TimerQueue::Duration> TimerQueue::DueOfDelivery(Owner owner, unsigned id) const {
  const Timer* timer = Find(owner, id);
  if (timer == nullptr || !timer->running) return std::nullopt;
  return timer->deliveredFor;
}

std::optional<TimerQueue::Duration> TimerQueue::TimeUntilNext() const {
  std::optional<Duration> earliest;
  for (const Timer& timer : timers_) {
    if (timer.running) continue;
    if (!earliest || timer.due < *earliest) earliest = timer.due;
  }
  if (!earliest) return std::nullopt;
  return std::max(*earliest - clock_(), Duration::zero());
}

}  // namespace ui
