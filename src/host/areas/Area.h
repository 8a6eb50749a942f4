#pragma once
// A 2D area on an object: a box or a circle around the object's position (plus an offset),
// turned and scaled with it. Areas tell which object is at a point, which areas overlap
// (onContactBegin and onContactEnd on both objects) and which object a touch went down on
// (onPress, onTap). An area lives in the space of its object: the world, or a screen canvas
// (in canvas units); areas of different spaces never touch. Disabling the component switches
// the area off.
#include <cstdint>

#include "host/core/Vec.h"
#include "host/scene/Component.h"

namespace host {

class Canvas;

/// An axis-aligned box in an area's space.
struct Bounds {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool overlaps(const Bounds& o) const {
    return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
  }
};

/// Everything an overlap test needs, worked out once per area and frame.
struct AreaShape {
  enum class Kind : std::uint8_t { Box, Circle } kind = Kind::Box;
  Vec2 center;
  float rotation = 0;  ///< degrees (boxes)
  Vec2 half;           ///< half width and height after scale (boxes)
  float radius = 0;    ///< after scale (circles)
  Bounds bounds() const;
  bool contains(Vec2 p) const;
  /// True when the two shapes overlap (edges touching count).
  static bool overlap(const AreaShape& a, const AreaShape& b);
};

class Area : public Component {
 public:
  /// Shift of the area's centre from the object's position, in the object's own units.
  Vec2 offset;

  /// The centre of the area in its space.
  Vec2 center() const;
  /// Its bounding box in its space.
  virtual Bounds bounds() const = 0;
  /// True when the space point `p` lies inside (edges included).
  virtual bool contains(Vec2 p) const = 0;
  /// True when this area and `other` overlap (edges touching count).
  bool overlaps(const Area& other) const { return AreaShape::overlap(shape(), other.shape()); }
  /// The area's shape in its space now.
  virtual AreaShape shape() const = 0;
  /// The canvas whose space the area is in, or nullptr for the world.
  Canvas* space() const;
  /// A number unique among the areas of the process, in creation order.
  std::uint64_t id() const { return id_; }

 protected:
  Area();
  void onAttach() override;
  void onDetach() override;

  friend class BoxArea;
  friend class CircleArea;
  /// The object's pose reduced to what areas use.
  struct Frame {
    Vec2 center;
    float rotation;
    Vec2 scale;
  };
  Frame frame() const;

 private:
  std::uint64_t id_;
};

}  // namespace host
