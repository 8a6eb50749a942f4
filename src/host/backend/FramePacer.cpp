#include "host/backend/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace host::sdl {

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()) {}

void FramePacer::setTargetFps(double fps) {
  if (!(fps > 0) || !std::isfinite(fps)) {
    targetFps_ = 0;
    periodTicks_ = 0;
  } else {
    targetFps_ = fps;
    periodTicks_ = static_cast<std::uint64_t>(std::llround(static_cast<double>(frequency_) / fps));
  }
  nextDue_ = 0;
}

void FramePacer::wait() {
  if (periodTicks_ == 0) return;
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (nextDue_ == 0 || now >= nextDue_ + periodTicks_) {
    nextDue_ = now + periodTicks_;
    return;
  }
  if (now < nextDue_) {
    const std::uint64_t remainingUs = (nextDue_ - now) * 1000000 / frequency_;
    // A sleep wakes up to a few tenths of a millisecond late; only that last bit is spun, so
    // a paced frame costs almost no processor time while it waits.
    if (remainingUs > kSpinUs) std::this_thread::sleep_for(std::chrono::microseconds(remainingUs - kSpinUs));
    while (SDL_GetPerformanceCounter() < nextDue_) {
    }
  }
  nextDue_ += periodTicks_;
}

}  // namespace host::sdl
