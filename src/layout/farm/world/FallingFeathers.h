#pragma once
// A few feathers drifting down and fading over a plot the migration sowed, then gone (a
// planting's puff). Timed in real seconds, like the flock they fall from.
#include "host/scene/Component.h"

namespace layout::farm {

class FallingFeathers : public host::Component {
 public:
  /// Real seconds until the feathers are gone.
  float life = 1.4f;

 protected:
  void onFrame(const host::FrameStep& step) override;

 private:
  float time_ = 0;
};

}  // namespace layout::farm
