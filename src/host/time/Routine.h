#pragma once
// Waiting routines: C++20 coroutines that a component starts and the scene's scheduler resumes
// between frames, on the frame thread.
//
//   host::Routine Pozo::Esperar() {
//     co_await host::waitSeconds(100);          // game seconds: stands still at time scale 0
//     co_await host::nextFrame();
//     co_await host::waitUntil([this] { return listo; });
//   }
//   startRoutine(Esperar());
//
// A routine is a small state machine: Waiting (suspended in a co_await), Running (its code is
// executing), Finished (ran to its end or threw) and Cancelled. Cancelling is safe at any time
// and any number of times, from inside the routine too (it then stops at its next co_await).
#include "host/time/Coroutine.h"
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace host {

class RoutineScheduler;

/// Which clock a wait counts on.
enum class Clock : std::uint8_t {
  Game,  ///< game seconds: real seconds times the time scale
  Real,  ///< real seconds, whatever the time scale
};

enum class RoutineState : std::uint8_t { Waiting, Running, Finished, Cancelled };

namespace detail {
/// Shared between a running routine and the handles to it.
struct RoutineControl {
  RoutineState state = RoutineState::Waiting;
  RoutineScheduler* scheduler = nullptr;
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
};
/// Marks the awaitables a Routine may co_await.
struct RoutineAwaitable {};
}  // namespace detail

/// A handle to a started routine: ask its state or cancel it. Copies share the routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  /// The routine's state; Cancelled for an empty handle.
  RoutineState state() const;
  /// True while the routine is waiting or running.
  bool active() const {
    const RoutineState s = state();
    return s == RoutineState::Waiting || s == RoutineState::Running;
  }
  /// Stops the routine; nothing happens when it already ended or the handle is empty.
  void cancel();

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineControl> c) : control_(std::move(c)) {}
  std::shared_ptr<detail::RoutineControl> control_;
};

/// The return type of a routine coroutine. Hand it to Component::startRoutine; a Routine that
/// is never started is discarded without running.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    /// Only the host's waits may be awaited: anything else would suspend with no one to
    /// resume it.
    template <class A>
      requires std::is_base_of_v<detail::RoutineAwaitable, std::remove_cvref_t<A>>
    A&& await_transform(A&& awaitable) noexcept {
      return std::forward<A>(awaitable);
    }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

}  // namespace host
