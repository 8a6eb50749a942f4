#pragma once
// The things a Routine can co_await. Each one registers the routine with the scheduler that
// runs it; the scheduler resumes it between frames, after the components' onFrame.
#include <type_traits>
#include <utility>

#include "host/time/Routine.h"
#include "host/time/RoutineScheduler.h"

namespace host {

/// Waits `seconds` on a clock; resumes in the first frame whose clock reached the wake time
/// (so never in the frame that started the wait). A wait of 0 or less lasts one frame.
struct WaitTime : detail::RoutineAwaitable {
  double seconds;
  Clock clock;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().scheduler->waitTime(h.promise().slot, seconds, clock);
  }
  void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct WaitFrame : detail::RoutineAwaitable {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().scheduler->waitFrame(h.promise().slot); }
  void await_resume() const noexcept {}
};

/// Waits until `pred()` is true: checked at once, then once per frame. A predicate that
/// throws ends the routine with an error line.
template <class Pred>
struct WaitUntil : detail::RoutineAwaitable {
  Pred pred;
  bool await_ready() { return pred(); }
  void await_suspend(Routine::Handle h) {
    // The awaiter lives in the coroutine frame while suspended, so the scheduler may keep a
    // pointer to it: no copy of the predicate, no allocation.
    h.promise().scheduler->waitUntil(h.promise().slot, &WaitUntil::poll, this);
  }
  void await_resume() const noexcept {}
  static bool poll(void* self) { return static_cast<WaitUntil*>(self)->pred(); }
};

/// `co_await waitSeconds(s)`: s game seconds (stands still while the time scale is 0).
inline WaitTime waitSeconds(double seconds) { return WaitTime{{}, seconds, Clock::Game}; }
/// `co_await waitRealSeconds(s)`: s real seconds, whatever the time scale.
inline WaitTime waitRealSeconds(double seconds) { return WaitTime{{}, seconds, Clock::Real}; }
/// `co_await nextFrame()`: one frame.
inline WaitFrame nextFrame() { return WaitFrame{}; }
/// `co_await waitUntil(pred)`: until pred() holds.
template <class Pred>
WaitUntil<std::decay_t<Pred>> waitUntil(Pred&& pred) {
  return WaitUntil<std::decay_t<Pred>>{{}, std::forward<Pred>(pred)};
}

}  // namespace host
