#pragma once
// Holds the window's frames to a target rate when the display's vertical sync does not. Sleeps
// most of the wait and spins the last kSpinUs on SDL's performance counter, which keeps
// frames even at 120 per second; a frame that comes late starts a new rhythm instead of
// rushing the next ones to catch up.
#include <cstdint>

namespace host::sdl {

class FramePacer {
 public:
  /// The end of a wait that is spun rather than slept, in microseconds: about what a sleep
  /// oversleeps on a desktop system.
  static constexpr std::uint64_t kSpinUs = 300;

  FramePacer();
  /// Frames per second to hold; 0 or less (or not a number) waits for nothing.
  void setTargetFps(double fps);
  double targetFps() const { return targetFps_; }
  /// Returns when the next frame is due (at once on the first call and when free-running).
  void wait();

 private:
  std::uint64_t frequency_;
  std::uint64_t periodTicks_ = 0;
  std::uint64_t nextDue_ = 0;
  double targetFps_ = 0;
};

}  // namespace host::sdl
