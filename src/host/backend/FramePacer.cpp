#include "host/backend/FramePacer.h"

#include <SDL.h>

#include <cmath>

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
    const std::uint64_t remainingMs = (nextDue_ - now) * 1000 / frequency_;
    // The system's sleep may overshoot by about a millisecond; the rest is spun.
    if (remainingMs > 1) SDL_Delay(static_cast<Uint32>(remainingMs - 1));
    while (SDL_GetPerformanceCounter() < nextDue_) {
    }
  }
  nextDue_ += periodTicks_;
}

}  // namespace host::sdl
