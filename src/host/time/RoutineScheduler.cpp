#include "host/time/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "host/Log.h"
#include "host/scene/Component.h"

namespace host {
namespace {

// Clocks are sums of float steps: a wait of exactly five one-second frames must not slip to a
// sixth frame because the sum came out a hair short.
constexpr double kClockSlack = 1e-7;

bool later(const auto& a, const auto& b) {
  return a.wake != b.wake ? a.wake > b.wake : a.order > b.order;
}

std::string ownerText(const Component* owner) {
  if (!owner) return "a scene routine";
  return owner->typeName() + " on '" + owner->object().path() + "'";
}

}  // namespace

RoutineState RoutineHandle::state() const {
  return control_ ? control_->state : RoutineState::Cancelled;
}

void RoutineHandle::cancel() {
  if (!control_ || !control_->scheduler) return;
  control_->scheduler->cancel(control_->slot, control_->generation);
}

RoutineScheduler::~RoutineScheduler() { cancelAll(); }

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.handle = h;
  s.owner = owner;
  s.control = std::make_shared<detail::RoutineControl>();
  s.control->scheduler = this;
  s.control->slot = index;
  s.control->generation = s.generation;
  s.used = true;
  s.cancelRequested = false;
  s.wait = WaitKind::None;
  h.promise().scheduler = this;
  h.promise().slot = index;
  ++active_;
  if (owner) ++owner->routineCount_;
  RoutineHandle handle(s.control);
  resume(Ref{index, s.generation});
  return handle;
}

void RoutineScheduler::resume(Ref ref) {
  if (!current(ref)) return;
  Slot* s = &slots_[ref.slot];
  s->running = true;
  s->wait = WaitKind::None;
  s->control->state = RoutineState::Running;
  Routine::Handle h = s->handle;
  h.resume();
  s = &slots_[ref.slot];  // the routine may have started others, moving the slot table
  s->running = false;
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
      log::error("Error in a routine of " + ownerText(s->owner) + ": " + e.what());
    } catch (...) {
      log::error("Error in a routine of " + ownerText(s->owner) + ": unknown exception");
    }
    release(ref.slot, RoutineState::Finished);
  } else if (h.done()) {
    release(ref.slot, RoutineState::Finished);
  } else if (s->cancelRequested) {
    release(ref.slot, RoutineState::Cancelled);
  } else {
    s->control->state = RoutineState::Waiting;
  }
}

void RoutineScheduler::release(std::uint32_t index, RoutineState finalState) {
  Slot& s = slots_[index];
  if (!s.used) return;
  Routine::Handle h = s.handle;
  Component* owner = s.owner;
  if (s.wait == WaitKind::Time) ++staleTimed_;
  s.control->state = finalState;
  s.control->scheduler = nullptr;
  s.control.reset();
  s.handle = {};
  s.owner = nullptr;
  s.used = false;
  s.wait = WaitKind::None;
  ++s.generation;
  freeSlots_.push_back(index);
  --active_;
  if (owner && owner->routineCount_ > 0) --owner->routineCount_;
  // Last, because destroying the frame runs the destructors of the routine's locals, which
  // may start or cancel routines themselves.
  if (h) h.destroy();
}

void RoutineScheduler::cancel(std::uint32_t slot, std::uint32_t generation) {
  if (!current(Ref{slot, generation})) return;
  Slot& s = slots_[slot];
  if (s.running) {
    s.cancelRequested = true;  // its frame is executing; it is released when it suspends
    return;
  }
  release(slot, RoutineState::Cancelled);
}

void RoutineScheduler::cancelOwnedBy(const Component* owner) {
  if (!owner || owner->routineCount() == 0) return;
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used && slots_[i].owner == owner) cancel(i, slots_[i].generation);
}

void RoutineScheduler::cancelAll() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used) cancel(i, slots_[i].generation);
}

void RoutineScheduler::waitTime(std::uint32_t slot, double seconds, Clock clock) {
  Slot& s = slots_[slot];
  if (s.cancelRequested) return;
  s.wait = WaitKind::Time;
  // A wait of zero (or NaN) seconds still lasts until a later frame (see popDue).
  const double now = clock == Clock::Game ? gameClock_ : realClock_;
  const double wake = seconds > 0 ? now + seconds : now;
  auto& heap = clock == Clock::Game ? gameHeap_ : realHeap_;
  heap.push_back(TimedEntry{wake, order_++, frame_, Ref{slot, s.generation}});
  std::push_heap(heap.begin(), heap.end(), [](const auto& a, const auto& b) { return later(a, b); });
}

void RoutineScheduler::waitFrame(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.cancelRequested) return;
  s.wait = WaitKind::Frame;
  frameWaiters_.push_back(FrameEntry{Ref{slot, s.generation}, frame_});
}

void RoutineScheduler::waitUntil(std::uint32_t slot, PollFn poll, void* context) {
  Slot& s = slots_[slot];
  if (s.cancelRequested) return;
  s.wait = WaitKind::Until;
  s.poll = poll;
  s.pollContext = context;
  pollWaiters_.push_back(Ref{slot, s.generation});
}

void RoutineScheduler::popDue(std::vector<TimedEntry>& heap, double now) {
  auto cmp = [](const auto& a, const auto& b) { return later(a, b); };
  while (!heap.empty()) {
    const TimedEntry& top = heap.front();
    if (current(top.ref)) {
      // Every due entry of an earlier frame has wake <= now and so comes before any entry of
      // this frame (whose wake is >= now, ties broken by order): stopping here is exact.
      if (top.wake > now + kClockSlack || top.frame == frame_) break;
    } else {
      if (staleTimed_ > 0) --staleTimed_;
    }
    std::pop_heap(heap.begin(), heap.end(), cmp);
    if (current(heap.back().ref)) due_.push_back(heap.back().ref);
    heap.pop_back();
  }
}

void RoutineScheduler::pruneHeaps() {
  // Cancelled long waits would otherwise sit in a heap until their far wake time.
  if (staleTimed_ < 64 || staleTimed_ * 2 < gameHeap_.size() + realHeap_.size()) return;
  auto cmp = [](const auto& a, const auto& b) { return later(a, b); };
  for (auto* heap : {&gameHeap_, &realHeap_}) {
    std::erase_if(*heap, [this](const TimedEntry& e) { return !current(e.ref); });
    std::make_heap(heap->begin(), heap->end(), cmp);
  }
  staleTimed_ = 0;
}

void RoutineScheduler::step() {
  pruneHeaps();
  due_.clear();
  {
    std::size_t kept = 0;
    for (const FrameEntry& e : frameWaiters_) {
      if (!current(e.ref)) continue;
      if (e.frame < frame_)
        due_.push_back(e.ref);
      else
        frameWaiters_[kept++] = e;  // begun in this frame: the next frame is the next one
    }
    frameWaiters_.resize(kept);
  }
  popDue(gameHeap_, gameClock_);
  popDue(realHeap_, realClock_);
  // New waits begun while resuming go to the heaps and lists, never into due_.
  for (std::size_t i = 0; i < due_.size(); ++i) resume(due_[i]);
  due_.clear();

  // Conditions are asked after the other routines moved, so they see this frame's changes.
  std::size_t kept = 0;
  const std::size_t count = pollWaiters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Ref r = pollWaiters_[i];
    if (!current(r) || slots_[r.slot].wait != WaitKind::Until) continue;
    bool ready = false;
    try {
      ready = slots_[r.slot].poll(slots_[r.slot].pollContext);
    } catch (const std::exception& e) {
      log::error("Error in the wait condition of a routine of " + ownerText(slots_[r.slot].owner) +
                 ": " + e.what());
      release(r.slot, RoutineState::Finished);
      continue;
    } catch (...) {
      log::error("Error in the wait condition of a routine of " + ownerText(slots_[r.slot].owner) +
                 ": unknown exception");
      release(r.slot, RoutineState::Finished);
      continue;
    }
    if (ready)
      due_.push_back(r);
    else
      pollWaiters_[kept++] = r;
  }
  // Waits added while asking (none can be: predicates do not resume anything) stay behind.
  pollWaiters_.erase(pollWaiters_.begin() + static_cast<std::ptrdiff_t>(kept),
                     pollWaiters_.begin() + static_cast<std::ptrdiff_t>(count));
  for (std::size_t i = 0; i < due_.size(); ++i) resume(due_[i]);
  due_.clear();
}

}  // namespace host
