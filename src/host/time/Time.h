#pragma once
// Game time. The time scale is one process-wide value, as the game defines it (the farm sets
// 60, a fishing round 1, the pause screen 0); each engine keeps its own clocks, advanced once
// per frame by the real step times the scale in force at the start of that frame.
#include <cstdint>

#include "host/scene/FrameStep.h"

namespace host {

class Time {
 public:
  /// The process-wide time scale (1 at start). Game seconds = real seconds x scale.
  static float scale();
  /// Sets the time scale from the next frame on. Negative values become 0; NaN and infinity
  /// are refused with a warning and the scale stays.
  static void setScale(float scale);

  /// The longest real step one frame may count, in seconds. After a stall (a phone that slept,
  /// a debugger) the game moves on by at most this much instead of jumping ahead.
  static constexpr double kDefaultMaxRealStep = 1.0 / 3.0;

  /// Game seconds of the current frame.
  float step() const { return frame_.step; }
  /// Game seconds since the engine started.
  double clock() const { return frame_.clock; }
  /// Real seconds of the current frame.
  float realStep() const { return frame_.realStep; }
  /// Real seconds since the engine started.
  double realClock() const { return frame_.realClock; }
  /// Number of frames begun (1 during the first frame).
  std::uint64_t frameCount() const { return frame_.frame; }
  /// Everything above at once, as handed to onFrame.
  const FrameStep& frame() const { return frame_; }

  /// Begins a frame that lasted `realSeconds` (clamped to 0..maxRealStep). The engine calls it.
  void advance(double realSeconds);
  /// Changes the cap on one frame's real step (values <= 0 keep the default).
  void setMaxRealStep(double seconds) { maxRealStep_ = seconds > 0 ? seconds : kDefaultMaxRealStep; }

 private:
  FrameStep frame_;
  double maxRealStep_ = kDefaultMaxRealStep;
};

}  // namespace host
