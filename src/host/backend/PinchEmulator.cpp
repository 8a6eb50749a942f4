/*
 * Turns wheel turns and drags into Down, Move and Up or Cancel events for a pair of synthetic
 * fingers. The input methods only change the phase and the wanted spread; emit, run once per
 * frame, turns that state into events and advances the phase. One gap and one centre are shared by
 * both sources, so a drag can take over a wheel pinch without a jump.
 */
#include "host/backend/PinchEmulator.h"

#include <algorithm>
#include <cmath>

namespace host::sdl {

// Repairs the settings once so later code can rely on them: the frame count is a divisor in emit,
// and std::clamp needs minGap <= maxGap.
PinchEmulator::PinchEmulator(const Settings& settings) : settings_(settings) {
  settings_.framesPerWheelStep = std::max(settings_.framesPerWheelStep, 1);
  settings_.minGap = std::max(settings_.minGap, 1.0f);
  settings_.maxGap = std::max(settings_.maxGap, settings_.minGap);
}

float PinchEmulator::clampGap(float gap) const {
  return std::clamp(gap, settings_.minGap, settings_.maxGap);
}

// Only the first turn fixes the centre; further turns add to the pending spread, and opposite
// turns cancel out.
void PinchEmulator::wheel(float steps, float x, float y) {
  if (steps == 0 || !std::isfinite(steps)) return;
  if (phase_ == Phase::Lifting || phase_ == Phase::Cancelling) return;
  if (phase_ == Phase::Idle) {
    phase_ = Phase::GoingDown;
    source_ = Source::Wheel;
    centreX_ = x;
    centreY_ = y;
    gap_ = targetGap_ = clampGap(settings_.startGap);
    pendingSpread_ = 0;
  }
  if (source_ != Source::Wheel) return;
  pendingSpread_ += steps * settings_.spreadPerWheelStep;
}

void PinchEmulator::beginDrag(float x, float y) {
  if (phase_ == Phase::Lifting || phase_ == Phase::Cancelling) {
    // The old fingers lift this frame; a drag cannot start on top of them.
    return;
  }
  if (phase_ == Phase::Idle) {
    phase_ = Phase::GoingDown;
    centreX_ = x;
    centreY_ = y;
    gap_ = targetGap_ = clampGap(settings_.startGap);
  }
  // A wheel pinch in progress hands its fingers over where they are.
  source_ = Source::Drag;
  pendingSpread_ = 0;
  dragAnchorY_ = y;
  // Movement is measured from this anchor: grabbed at y 300 with a gap of 200, a cursor at y 250
  // asks for 250.
  dragAnchorGap_ = targetGap_ = gap_;
}

void PinchEmulator::dragTo(float /*x*/, float y) {
  if (!dragging() || phase_ == Phase::Lifting || phase_ == Phase::Cancelling) return;
  targetGap_ = clampGap(dragAnchorGap_ + (dragAnchorY_ - y));
}

// If the Down was not emitted yet, nothing has to be lifted and the pinch simply vanishes.
void PinchEmulator::endDrag() {
  if (!dragging()) return;
  phase_ = phase_ == Phase::GoingDown ? Phase::Idle : Phase::Lifting;
}

void PinchEmulator::cancel() {
  if (phase_ == Phase::GoingDown) phase_ = Phase::Idle;
  else if (phase_ != Phase::Idle) phase_ = Phase::Cancelling;
}

// The fingers sit half the gap either side of the centre: centre 500 and gap 200 give x 400 and
// 600.
void PinchEmulator::push(std::vector<PointerEvent>& out, PointerEvent::Type type) const {
  const float half = gap_ / 2;
  out.push_back(PointerEvent{kLeftFingerId, type, centreX_ - half, centreY_});
  out.push_back(PointerEvent{kRightFingerId, type, centreX_ + half, centreY_});
}

void PinchEmulator::emit(std::vector<PointerEvent>& out) {
  switch (phase_) {
    case Phase::Idle:
      return;
    case Phase::GoingDown:
      // Down only: the first frame has no movement, so the zoom starts from a known spread.
      push(out, PointerEvent::Type::Down);
      phase_ = Phase::Down;
      return;
    case Phase::Lifting:
      push(out, PointerEvent::Type::Up);
      phase_ = Phase::Idle;
      return;
    case Phase::Cancelling:
      push(out, PointerEvent::Type::Cancel);
      phase_ = Phase::Idle;
      return;
    case Phase::Down:
      break;
  }

  if (source_ == Source::Drag) {
    // Several cursor moves within a frame collapse into one Move, and a still cursor emits nothing
    // while the fingers stay down.
    if (targetGap_ != gap_) {
      gap_ = targetGap_;
      push(out, PointerEvent::Type::Move);
    }
    return;
  }

  // This is reached the frame after the last movement, so the lift never shares a frame with a
  // Move.
  if (pendingSpread_ == 0) {
    push(out, PointerEvent::Type::Up);
    phase_ = Phase::Idle;
    return;
  }
  // With the default settings one step plays out as 4 pixels a frame: 200, 204, 208, 212, then the
  // lift.
  const float perFrame = settings_.spreadPerWheelStep / settings_.framesPerWheelStep;
  const float step = std::clamp(pendingSpread_, -perFrame, perFrame);
  pendingSpread_ -= step;
  // Rounding can leave a tiny remainder that would otherwise hold the fingers down for another
  // frame.
  if (std::fabs(pendingSpread_) < 1e-3f) pendingSpread_ = 0;
  const float next = clampGap(gap_ + step);
  if (next != gap_) {
    gap_ = next;
    push(out, PointerEvent::Type::Move);
  } else {
    // At a limit the rest of the turn is dropped and the fingers lift at once.
    pendingSpread_ = 0;
    push(out, PointerEvent::Type::Up);
    phase_ = Phase::Idle;
  }
}

}  // namespace host::sdl
