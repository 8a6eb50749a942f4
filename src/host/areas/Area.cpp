/*
 * Tests boxes and circles against each other and against points, and ties an Area component to its
 * scene's contact system. Area::frame() derives centre, rotation and scale from the object's world
 * pose, while AreaShape works on plain values without touching the scene. Shapes that merely touch
 * count as overlapping in every test here.
 */
#include "host/areas/Area.h"

#include <algorithm>
#include <cmath>

#include "host/areas/BoxArea.h"
#include "host/areas/CircleArea.h"
#include "host/areas/Contact.h"
#include "host/areas/ContactSystem.h"
#include "host/scene/Scene.h"

namespace host {
namespace {

// Starts at 1, so no area gets id 0. The counter is not atomic, so areas must not be constructed
// on several threads at once.
std::uint64_t gNextAreaId = 1;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

void boxCorners(const AreaShape& s, Vec2 out[4]) {
  const Vec2 local[4] = {{-s.half.x, -s.half.y}, {s.half.x, -s.half.y}, {s.half.x, s.half.y},
                         {-s.half.x, s.half.y}};
  for (int i = 0; i < 4; ++i) out[i] = s.center + rotateDegrees(local[i], s.rotation);
}

// Separating axis test for two turned boxes: they overlap unless some edge normal of either
// box separates their projections.
bool boxesOverlap(const AreaShape& a, const AreaShape& b) {
  // Unturned boxes need only their centre distances: half widths 2 and 3 with centres 5 apart in x
  // still touch, as 5 <= 5.
  if (a.rotation == 0 && b.rotation == 0)
    return std::abs(a.center.x - b.center.x) <= a.half.x + b.half.x &&
           std::abs(a.center.y - b.center.y) <= a.half.y + b.half.y;
  Vec2 ca[4], cb[4];
  boxCorners(a, ca);
  boxCorners(b, cb);
  // Two axes per box are enough because opposite edges are parallel.
  const Vec2 axes[4] = {rotateDegrees({1, 0}, a.rotation), rotateDegrees({0, 1}, a.rotation),
                        rotateDegrees({1, 0}, b.rotation), rotateDegrees({0, 1}, b.rotation)};
  for (const Vec2& axis : axes) {
    float minA = dot(ca[0], axis), maxA = minA, minB = dot(cb[0], axis), maxB = minB;
    for (int i = 1; i < 4; ++i) {
      minA = std::min(minA, dot(ca[i], axis));
      maxA = std::max(maxA, dot(ca[i], axis));
      minB = std::min(minB, dot(cb[i], axis));
      maxB = std::max(maxB, dot(cb[i], axis));
    }
    // A gap on a single axis already proves the boxes apart.
    if (maxA < minB || maxB < minA) return false;
  }
  return true;
}

bool boxCircleOverlap(const AreaShape& box, const AreaShape& circle) {
  // Turning the circle's centre into the box's own frame leaves an unturned box, where clamping
  // gives the nearest point. For half (2, 1) and a centre at (5, 5) that is (2, 1); the gap (3, 4)
  // has square 25, so radius 5 just touches. A centre inside the box gives a zero gap. The half
  // sizes must not be negative, as std::clamp needs its low bound first.
  const Vec2 d = rotateDegrees(circle.center - box.center, -box.rotation);
  const Vec2 nearest{std::clamp(d.x, -box.half.x, box.half.x), std::clamp(d.y, -box.half.y, box.half.y)};
  const Vec2 gap = d - nearest;
  return dot(gap, gap) <= circle.radius * circle.radius;
}

}  // namespace

Bounds AreaShape::bounds() const {
  if (kind == Kind::Circle)
    return Bounds{center.x - radius, center.y - radius, center.x + radius, center.y + radius};
  if (rotation == 0)
    return Bounds{center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
  // A turned box gets the upright rectangle around its corners: half (2, 1) turned by 90 degrees
  // spans half (1, 2).
  Vec2 c[4];
  boxCorners(*this, c);
  Bounds b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (int i = 1; i < 4; ++i) {
    b.minX = std::min(b.minX, c[i].x);
    b.minY = std::min(b.minY, c[i].y);
    b.maxX = std::max(b.maxX, c[i].x);
    b.maxY = std::max(b.maxY, c[i].y);
  }
  return b;
}

bool AreaShape::contains(Vec2 p) const {
  if (kind == Kind::Circle) {
    const Vec2 d = p - center;
    return dot(d, d) <= radius * radius;
  }
  // The point is turned back by the box's rotation, so the box can be treated as upright.
  const Vec2 d = rotateDegrees(p - center, -rotation);
  return std::abs(d.x) <= half.x && std::abs(d.y) <= half.y;
}

bool AreaShape::overlap(const AreaShape& a, const AreaShape& b) {
  if (a.kind == Kind::Box && b.kind == Kind::Box) return boxesOverlap(a, b);
  if (a.kind == Kind::Box) return boxCircleOverlap(a, b);
  // The arguments are swapped because the helper expects the box first.
  if (b.kind == Kind::Box) return boxCircleOverlap(b, a);
  const Vec2 d = a.center - b.center;
  const float r = a.radius + b.radius;
  return dot(d, d) <= r * r;
}

GameObject& Contact::otherObject() const { return other->object(); }

Area::Area() : id_(gNextAreaId++) {}

Area::Frame Area::frame() const {
  const WorldPose pose = object().worldPose();
  // The offset is scaled before it is turned, so scale acts along the object's own axes: offset
  // (1, 0) at scale (2, 1) becomes (2, 0) and then rotates.
  const Vec2 scaledOffset{offset.x * pose.scale.x, offset.y * pose.scale.y};
  return Frame{pose.position.xy() + rotateDegrees(scaledOffset, pose.rotation), pose.rotation,
               pose.scale};
}

Vec2 Area::center() const { return frame().center; }

Canvas* Area::space() const { return object().screenCanvas(); }

// The contact system is handed a raw pointer, so each add needs the matching remove on detach.
void Area::onAttach() { scene().contacts().add(this); }
void Area::onDetach() { scene().contacts().remove(this); }

}  // namespace host
