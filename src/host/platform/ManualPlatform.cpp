/*
 * Hands queued input to the engine: beginFrame appends to whatever `input` already holds and
 * empties the queues, so each event is delivered once, while a quit request stays set.
 */
#include "host/platform/ManualPlatform.h"

namespace host {

ManualPlatform::ManualPlatform(SizeI screen, double step)
    : renderer_(screen), screen_(screen), step_(step) {
  pending_.reserve(64);
  keys_.reserve(8);
}

double ManualPlatform::beginFrame(FrameInput& input) {
  input.pointers.insert(input.pointers.end(), pending_.begin(), pending_.end());
  input.keys.insert(input.keys.end(), keys_.begin(), keys_.end());
  input.screen = screen_;
  input.quitRequested = quit_;
  input.pictureLost = pictureLost_;
  pictureLost_ = false;
  pending_.clear();
  keys_.clear();
  return step_;
}

}  // namespace host
