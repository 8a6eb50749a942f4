#pragma once
#include "host/areas/Area.h"

namespace host {

/// A rectangle area, turned with its object.
class BoxArea : public Area {
 public:
  /// A box of `width` x `height` in the object's own units, centred on the object (+ offset).
  explicit BoxArea(float width = 1, float height = 1) : size(width, height) {}
  /// Width and height in the object's own units.
  Vec2 size;

  AreaShape shape() const override;
  Bounds bounds() const override { return shape().bounds(); }
  bool contains(Vec2 p) const override { return shape().contains(p); }
  /// Half extents after the object's scale.
  Vec2 halfExtents() const { return shape().half; }
  /// The box's rotation in degrees.
  float rotation() const { return shape().rotation; }
};

}  // namespace host
