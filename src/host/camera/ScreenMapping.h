#pragma once
// How a y-up space (the world seen through a camera, or a screen canvas) lands on the screen
// (y-down pixels): a uniform scale and the screen point of the space's origin. Both the
// camera and the canvas hand one out, so pictures, widgets and hit tests share one formula.
#include "host/core/Vec.h"

namespace host {

struct ScreenMapping {
  float scale = 1;    ///< screen pixels per space unit
  float originX = 0;  ///< screen x of the space's (0, 0)
  float originY = 0;  ///< screen y of the space's (0, 0)

  /// Screen pixels of a space point.
  Vec2 toScreen(Vec2 p) const { return {originX + p.x * scale, originY - p.y * scale}; }
  /// Space point of a screen pixel position.
  Vec2 toSpace(Vec2 s) const {
    return scale != 0 ? Vec2{(s.x - originX) / scale, (originY - s.y) / scale} : Vec2{};
  }
};

}  // namespace host
