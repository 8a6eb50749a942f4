#include "shell/FPSCounter.h"

#include <cmath>

#include "host/Log.h"
#include "host/ui/Label.h"

void FPSCounter::onStart() {
  if (!fpsText) {
    host::log::error("FPSCounter: no hay ningún texto asignado al contador de fotogramas.");
    setEnabled(false);
  }
  timeLeft = updateInterval;
}

void FPSCounter::onShow() {
  timeLeft = updateInterval;
  accum = 0;
  frames = 0;
}

void FPSCounter::onFrame(const host::FrameStep& step) {
  // A frame that took no real time (a frame of a window in the background) has no rate.
  if (!(step.realStep > 0)) return;
  timeLeft -= step.realStep;
  accum += 1.0 / step.realStep;
  ++frames;
  if (timeLeft > 0) return;
  if (host::Label* label = fpsText.get()) label->format("{}", std::llround(accum / frames));
  timeLeft = updateInterval;
  accum = 0;
  frames = 0;
}
