/*
 * Builds the box for overlap tests; size 2 x 1 at scale (-3, 1) gives half extents 3 and 0.5.
 */
#include "host/areas/BoxArea.h"

#include <cmath>

namespace host {

AreaShape BoxArea::shape() const {
  const Frame f = frame();
  AreaShape s;
  s.kind = AreaShape::Kind::Box;
  s.center = f.center;
  s.rotation = f.rotation;
  s.half = Vec2{std::abs(size.x * f.scale.x) * 0.5f, std::abs(size.y * f.scale.y) * 0.5f};
  return s;
}

}  // namespace host
