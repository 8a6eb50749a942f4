#pragma once
// Moves its object to and fro along the x axis on game time (so it stands still while the time
// scale is 0): x = centre + amplitude x cos(2 pi t / period), t counting the game seconds the
// component has been live. It starts at the far right.
#include "host/core/Vec.h"
#include "host/scene/Component.h"

namespace layout::demo {

class DemoVisitor : public host::Component {
 public:
  /// Swings `amplitude` world units either side of `centre`, once every `period` game seconds.
  DemoVisitor(host::Vec3 centre, float amplitude, float period);

  /// Where the object is after `t` game seconds.
  host::Vec3 positionAt(double t) const;

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  host::Vec3 centre_;
  float amplitude_;
  float period_;
  double time_ = 0;
};

}  // namespace layout::demo
