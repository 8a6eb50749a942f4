#pragma once
// Keeps a panel inside its screen canvas: where the canvas holds fewer reference units than
// the panel is tall or wide (a small screen at a large text size), the panel is drawn smaller,
// round its pivot (a panel hung from the top stays hung there), until it fits with a margin;
// where there is room it is drawn at its size.
// Every panel of the farm's builder has one, so panels added later fit too.
#include "host/core/Vec.h"
#include "host/scene/Component.h"

namespace layout::farm {

class FitInCanvas : public host::Component {
 public:
  /// The room kept free round the panel, in canvas units.
  float margin = 10;
  /// The band along the canvas' top that the panel keeps clear of (the HUD's counters).
  float topReserve = 0;
  /// The band along the canvas' foot that the panel keeps clear of (the hint bar).
  float bottomReserve = 0;

  /// The scale (at most 1) at which a panel of `panel` units, drawn round its `pivot` (0..1 of
  /// its size) standing at `at` in a canvas of `canvas` units, stays inside the canvas with
  /// `margin` to spare. A pivot outside the canvas' room fits by size alone.
  static float fitScale(host::Vec2 panel, host::Vec2 pivot, host::Vec2 at, host::Vec2 canvas, float margin,
                        float topReserve = 0, float bottomReserve = 0);
  /// Applies the fit now (shown, on every frame, and when asked).
  void Fit();

 protected:
  void onShow() override { Fit(); }
  void onFrame(const host::FrameStep&) override { Fit(); }
};

}  // namespace layout::farm
