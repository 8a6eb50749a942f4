#pragma once
// Shows the measured frame rate in a label: the mean of the frames' own rates over about
// updateInterval seconds, as a bare whole number ("118"), rounded to the nearest (a steady 60
// frames a second, whose float steps sum to a hair under 60, reads 60, not 59).
//
// Measured on real time: the frame's rate is 1 / its real step, and the interval runs on real
// seconds. Counted on game time, as the frame step divided by the time scale, the counter
// would show a rate that is not a number whenever the time scale is 0 (the pause screen) and
// stand still there, and at the farm's scale of 60 would rewrite itself every frame.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}

class FPSCounter : public host::Component {
 public:
  /// Where the rate is shown (layout).
  host::Handle<host::Label> fpsText;
  /// Seconds between two displays.
  float updateInterval = 0.5f;
  /// Running sum of the frames' rates since the last display.
  double accum = 0;
  /// Frames summed since the last display.
  int frames = 0;
  /// Seconds until the next display (double: sixty float steps of 1/120 must reach half a second).
  double timeLeft = 0;

 protected:
  /// Without a label: an error line, and the counter switches itself off.
  void onStart() override;
  /// Starts a fresh interval each time the counter is shown.
  void onShow() override;
  void onFrame(const host::FrameStep& step) override;
};
