#include "host/backend/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace host::sdl {
namespace {

std::uint64_t periodOf(double fps, std::uint64_t frequency) {
  if (!(fps > 0) || !std::isfinite(fps)) return 0;
  return static_cast<std::uint64_t>(std::llround(static_cast<double>(frequency) / fps));
}

}  // namespace

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()) {}

void FramePacer::setTargetFps(double fps) {
  periodTicks_ = periodOf(fps, frequency_);
  targetFps_ = periodTicks_ > 0 ? fps : 0;
  nextDue_ = 0;
}

void FramePacer::setUndrawnFps(double fps) { undrawnPeriodTicks_ = periodOf(fps, frequency_); }

std::uint64_t FramePacer::nextFrameDue() {
  if (periodTicks_ == 0) return 0;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (nextDue_ == 0 || now >= nextDue_ + periodTicks_) {
    nextDue_ = now + periodTicks_;
    return 0;
  }
  const std::uint64_t due = nextDue_;
  nextDue_ += periodTicks_;
  return due;
}

void FramePacer::wait() {
  const std::uint64_t due = nextFrameDue();
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (now < due) {
    const std::uint64_t remainingUs = (due - now) * 1000000 / frequency_;
    // A sleep wakes up to a few tenths of a millisecond late; only that last bit is spun, so
    // a paced frame costs almost no processor time while it waits.
    if (remainingUs > kSpinUs) std::this_thread::sleep_for(std::chrono::microseconds(remainingUs - kSpinUs));
    while ((now = SDL_GetPerformanceCounter()) < due) {
    }
  }
  lastBegin_ = now;
}

void FramePacer::waitUndrawn() {
  std::uint64_t due = nextFrameDue();
  // Paced by the display's vsync: presenting nothing waited for nothing, so wait one refresh.
  if (periodTicks_ == 0 && undrawnPeriodTicks_ > 0 && lastBegin_ != 0)
    due = lastBegin_ + undrawnPeriodTicks_;
  waitForEventsUntil(due);
  lastBegin_ = SDL_GetPerformanceCounter();
}

void FramePacer::waitForEventsUntil(std::uint64_t due) const {
  for (;;) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= due) return;
    const std::uint64_t remainingUs = (due - now) * 1000000 / frequency_;
    if (remainingUs < 1000) {
      // SDL waits in whole milliseconds; the rest is slept, not spun.
      std::this_thread::sleep_for(std::chrono::microseconds(remainingUs));
      return;
    }
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(remainingUs / 1000)) == 1)
      return;  // input: begin now
  }
}

}  // namespace host::sdl
