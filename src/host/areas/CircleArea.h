#pragma once
#include "host/areas/Area.h"

namespace host {

/// A round area. Its radius grows with the larger of the object's two scale factors.
class CircleArea : public Area {
 public:
  explicit CircleArea(float r = 0.5f) : radius(r) {}
  /// Radius in the object's own units.
  float radius;

  AreaShape shape() const override;
  /// The radius after the object's scale.
  float scaledRadius() const { return shape().radius; }
  Bounds bounds() const override { return shape().bounds(); }
  bool contains(Vec2 p) const override { return shape().contains(p); }
};

}  // namespace host
