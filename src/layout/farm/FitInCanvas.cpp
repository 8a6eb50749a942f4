/*
 * Derives one uniform scale from the current panel and canvas sizes and writes it to the object,
 * replacing any other local scale.
 */
#include "layout/farm/FitInCanvas.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectLayout.h"

namespace layout::farm {

float FitInCanvas::fitScale(host::Vec2 panel, host::Vec2 canvas, float margin) {
  float s = 1;
  // The margin counts on both sides: 720 high with margin 10 leaves 700, so a 1000-high panel gets
  // 0.7.
  const float roomX = canvas.x - 2 * margin, roomY = canvas.y - 2 * margin;
  // An axis without size or room is skipped, which keeps the scale above zero.
  if (panel.x > 0 && roomX > 0 && panel.x > roomX) s = std::min(s, roomX / panel.x);
  if (panel.y > 0 && roomY > 0 && panel.y > roomY) s = std::min(s, roomY / panel.y);
  return s;
}

void FitInCanvas::Fit() {
  const host::Canvas* canvas = object().screenCanvas();
  const host::RectLayout* rect = object().rectLayout();
  if (!canvas || !rect) return;
  const float s = fitScale(rect->size(), canvas->size(), margin);
  // Only a change is written: a steady panel costs a comparison a frame.
  if (object().localScale() != host::Vec2{s, s}) object().setLocalScale(host::Vec2{s, s});
}

}  // namespace layout::farm
