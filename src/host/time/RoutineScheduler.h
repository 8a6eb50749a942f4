#pragma once
// Runs the routines of one scene. Timed waits sit in two heaps keyed by wake-up time, one on
// the game clock and one on the real clock; since the game clock only moves by scaled steps,
// game waits respect the time scale (and stand still at 0) without any bookkeeping. Frame
// waits and condition waits sit in lists. Nothing here allocates once the containers have
// grown to the scene's usual number of routines.
#include <cstdint>
#include <memory>
#include <vector>

#include "host/time/Routine.h"

namespace host {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  /// Cancels every routine still waiting.
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes `routine` and runs it at once up to its first co_await. `owner` (may be null)
  /// is named in error lines and lets cancelOwnedBy find it.
  RoutineHandle start(Routine routine, Component* owner);
  /// Sets the clocks that new waits count from; the engine calls it when time advances.
  /// Call it once per frame, before the frame's components run.
  void setClocks(double gameClock, double realClock) {
    gameClock_ = gameClock;
    realClock_ = realClock;
    ++frame_;
  }
  /// Resumes, in this order, the routines waiting for this frame, those whose wake time has
  /// come (game clock, then real clock, each in wake order) and those whose condition now
  /// holds. Waits begun during this call are looked at in the next one.
  void step();
  /// Cancels every routine of `owner`.
  void cancelOwnedBy(const Component* owner);
  /// Cancels every routine.
  void cancelAll();
  /// Number of routines waiting or running.
  std::size_t activeCount() const { return active_; }

  // For the awaitables in Wait.h.
  void waitTime(std::uint32_t slot, double seconds, Clock clock);
  void waitFrame(std::uint32_t slot);
  using PollFn = bool (*)(void*);
  void waitUntil(std::uint32_t slot, PollFn poll, void* context);

 private:
  friend class RoutineHandle;
  enum class WaitKind : std::uint8_t { None, Time, Frame, Until };
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<detail::RoutineControl> control;
    PollFn poll = nullptr;
    void* pollContext = nullptr;
    std::uint32_t generation = 0;
    WaitKind wait = WaitKind::None;
    bool used = false;
    bool running = false;
    bool cancelRequested = false;
  };
  struct Ref {
    std::uint32_t slot;
    std::uint32_t generation;
  };
  struct TimedEntry {
    double wake;
    std::uint64_t order;  // keeps equal wake times first-come, first-served
    std::uint64_t frame;  // the frame the wait began in; it never ends in that frame
    Ref ref;
  };
  struct FrameEntry {
    Ref ref;
    std::uint64_t frame;
  };

  void cancel(std::uint32_t slot, std::uint32_t generation);
  void resume(Ref ref);
  void release(std::uint32_t slot, RoutineState finalState);
  bool current(Ref ref) const {
    return ref.slot < slots_.size() && slots_[ref.slot].used &&
           slots_[ref.slot].generation == ref.generation;
  }
  void popDue(std::vector<TimedEntry>& heap, double now);
  void pruneHeaps();

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<TimedEntry> gameHeap_, realHeap_;
  std::vector<FrameEntry> frameWaiters_;
  std::vector<Ref> pollWaiters_;
  std::vector<Ref> due_;
  double gameClock_ = 0, realClock_ = 0;
  std::uint64_t order_ = 0;
  std::uint64_t frame_ = 0;
  std::size_t active_ = 0;
  std::size_t staleTimed_ = 0;
};

}  // namespace host
