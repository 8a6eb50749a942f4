#pragma once
// Holds the window's frames to a target rate when the display's vertical sync does not. After a
// frame that was drawn, it sleeps most of the wait and spins the last kSpinUs on SDL's
// performance counter, which keeps frames even at 120 per second. After a frame that was not
// drawn (its picture was the one on screen), nobody can see when the next one begins to within
// a millisecond: it waits in SDL's event wait instead, which costs nothing while it waits and
// lets a touch or a key begin the next frame at once. A frame that comes late starts a new
// rhythm instead of rushing the next ones to catch up; one begun early by an event keeps it.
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
  /// With no target rate because the display's vsync holds the drawn frames (presenting waits
  /// for the display), the rate an undrawn frame, which presents nothing, is held to instead: the
  /// display's refresh rate. 0 or less: none.
  void setUndrawnFps(double fps);
  /// After a drawn frame: returns when the next frame is due (at once on the first call and
  /// when free-running).
  void wait();
  /// After an undrawn frame: returns when the next frame is due or an event has arrived (it is
  /// left in SDL's queue), whichever comes first; without spinning.
  void waitUndrawn();

 private:
  // The tick the next frame is due at, keeping the rhythm; 0: at once.
  std::uint64_t nextFrameDue();
  void waitForEventsUntil(std::uint64_t due) const;

  std::uint64_t frequency_;
  std::uint64_t periodTicks_ = 0;
  std::uint64_t undrawnPeriodTicks_ = 0;
  std::uint64_t nextDue_ = 0;
  std::uint64_t lastBegin_ = 0;
  double targetFps_ = 0;
};

}  // namespace host::sdl
