#pragma once
// Keeps a panel inside its screen canvas: where the canvas holds fewer reference units than
// the panel is tall or wide (a small screen at a large text size), the panel is drawn smaller,
// round its pivot, until it fits with a margin; where there is room it is drawn at its size.
// Every panel of the farm's builder has one, so panels added later fit too.
#include "host/core/Vec.h"
#include "host/scene/Component.h"

namespace layout::farm {

class FitInCanvas : public host::Component {
 public:
  /// The room kept free round the panel, in canvas units.
  float margin = 10;

  /// The scale at which a panel of `panel` units fits a canvas of `canvas` units (at most 1).
  static float fitScale(host::Vec2 panel, host::Vec2 canvas, float margin);
  /// Applies the fit now (shown, on every frame, and when asked).
  void Fit();

 protected:
  void onShow() override { Fit(); }
  void onFrame(const host::FrameStep&) override { Fit(); }
};

}  // namespace layout::farm
