/*
 * Keeps the process-wide time scale and turns each frame's real duration into capped steps and
 * running clocks.
 */
#include "host/time/Time.h"

#include <cmath>
#include <string>

#include "host/Log.h"
#include "host/core/ProcessState.h"

namespace host {
namespace {
float gScale = 1.0f;  // the frame thread is the only one that reads or writes it
const ProcessReset resetScale{[] { gScale = 1.0f; }};
}

float Time::scale() { return gScale; }

void Time::setScale(float scale) {
  if (!std::isfinite(scale)) {
    log::warning("Time scale " + std::to_string(scale) + " refused; it stays " +
                 std::to_string(gScale));
    return;
  }
  gScale = scale < 0 ? 0.0f : scale;
}

void Time::advance(double realSeconds) {
  if (!(realSeconds > 0)) realSeconds = 0;  // also catches NaN
  // With the default cap, a 2 s stall at scale 60 counts as 1/3 s real and 20 game seconds.
  if (realSeconds > maxRealStep_) realSeconds = maxRealStep_;
  frame_.scale = gScale;
  frame_.realStep = static_cast<float>(realSeconds);
  frame_.step = static_cast<float>(realSeconds * gScale);
  frame_.realClock += realSeconds;
  // Adds the double product, not the float step above, so the step's rounding does not pile up.
  frame_.clock += realSeconds * gScale;
  ++frame_.frame;
}

}  // namespace host
