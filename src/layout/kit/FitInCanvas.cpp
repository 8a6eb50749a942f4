#include "layout/kit/FitInCanvas.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectLayout.h"

namespace layout::farm {

namespace {

// The largest scale of an extent `e` round a pivot at fraction `p`, standing at `c` on a line of
// length `length`, that keeps both ends within `margin` of the line's ends.
float fitAxis(float e, float p, float c, float length, float margin) {
  if (!(e > 0)) return 1;
  float s = 1;
  if (p > 0) s = std::min(s, (c - margin) / (p * e));
  if (p < 1) s = std::min(s, (length - margin - c) / ((1 - p) * e));
  return s;
}

}  // namespace

float FitInCanvas::fitScale(host::Vec2 panel, host::Vec2 pivot, host::Vec2 at, host::Vec2 canvas, float margin,
                            float topReserve, float bottomReserve) {
  // The reserved bands count as off the canvas: the room ends below the top one and starts
  // above the foot's (the canvas' y grows upwards).
  canvas.y -= std::max(0.0f, topReserve - margin);
  const float foot = std::max(0.0f, bottomReserve - margin);
  canvas.y -= foot;
  at.y -= foot;
  const bool inside = at.x >= margin && at.x <= canvas.x - margin && at.y >= margin && at.y <= canvas.y - margin;
  if (!inside) {
    // Where the pivot itself is off the room, only the size can be kept within the canvas.
    float s = 1;
    const float roomX = canvas.x - 2 * margin, roomY = canvas.y - 2 * margin;
    if (panel.x > roomX && roomX > 0) s = std::min(s, roomX / panel.x);
    if (panel.y > roomY && roomY > 0) s = std::min(s, roomY / panel.y);
    return s;
  }
  return std::min(fitAxis(panel.x, pivot.x, at.x, canvas.x, margin), fitAxis(panel.y, pivot.y, at.y, canvas.y, margin));
}

void FitInCanvas::Fit() {
  const host::Canvas* canvas = object().screenCanvas();
  const host::RectLayout* rect = object().rectLayout();
  if (!canvas || !rect) return;
  const host::Vec3 at = object().worldPose().position;  // in the canvas' own units
  const float s =
      fitScale(rect->size(), rect->pivot(), {at.x, at.y}, canvas->size(), margin, topReserve, bottomReserve);
  // Only a change is written: a steady panel costs a comparison a frame.
  if (object().localScale() != host::Vec2{s, s}) object().setLocalScale(host::Vec2{s, s});
}

}  // namespace layout::farm
