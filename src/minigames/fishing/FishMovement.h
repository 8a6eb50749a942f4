#pragma once
// Moves a fish along its own upward axis at a steady speed (world units per game second).
#include "host/scene/Component.h"

class FishMovement : public host::Component {
 public:
  /// Units per game second along the object's up axis.
  float speed = 1.0f;

 protected:
  void onFrame(const host::FrameStep& step) override;
};
