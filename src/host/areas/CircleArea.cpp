/*
 * Builds the circle for overlap tests; a scale of (-3, 2) turns radius 0.5 into 1.5.
 */
#include "host/areas/CircleArea.h"

#include <algorithm>
#include <cmath>

namespace host {

AreaShape CircleArea::shape() const {
  const Frame f = frame();
  AreaShape s;
  s.kind = AreaShape::Kind::Circle;
  s.center = f.center;
  s.radius = radius * std::max(std::abs(f.scale.x), std::abs(f.scale.y));
  return s;
}

}  // namespace host
