/*
 * Positions the object from accumulated time, not by adding small moves, so rounding errors never
 * pile up in its place.
 */
#include "layout/demo/DemoVisitor.h"

#include <cmath>
#include <numbers>

#include "host/scene/GameObject.h"

namespace layout::demo {

// A period of zero or less becomes 1, because positionAt() divides by it and onFrame() takes a
// remainder by it.
DemoVisitor::DemoVisitor(host::Vec3 centre, float amplitude, float period)
    : centre_(centre), amplitude_(amplitude), period_(period > 0 ? period : 1) {}

host::Vec3 DemoVisitor::positionAt(double t) const {
  const double angle = 2 * std::numbers::pi * t / period_;
  return centre_ + host::Vec3{amplitude_ * static_cast<float>(std::cos(angle)), 0, 0};
}

void DemoVisitor::onStart() { object().setPosition(positionAt(time_)); }

void DemoVisitor::onFrame(const host::FrameStep& step) {
  // Wrapping keeps the angle precise however long the demo runs.
  time_ = std::fmod(time_ + step.step, static_cast<double>(period_));
  object().setPosition(positionAt(time_));
}

}  // namespace layout::demo
