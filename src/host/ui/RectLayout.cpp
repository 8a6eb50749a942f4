/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local position, and
 * converts points between that rectangle and the screen. The setters store their values and end in
 * applyLayout, which reads the parent's rectangle and then passes the change down to the children.
 * Hit tests go the other way, from a screen pixel through the canvas or camera mapping and the
 * object's pose to a local point.
 */
#include "host/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"

namespace host {

void RectLayout::setAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  applyLayout();
}

void RectLayout::setPivot(Vec2 pivot) {
  pivot_ = pivot;
  applyLayout();
}

void RectLayout::setAnchoredPosition(Vec2 position) {
  anchoredPosition_ = position;
  applyLayout();
}

void RectLayout::setSizeDelta(Vec2 delta) {
  sizeDelta_ = delta;
  applyLayout();
}

void RectLayout::setSize(Vec2 size) {
  const RectF pr = parentRect();
  // The inverse of the size formula in applyLayout: with anchors 0 to 1 across a 400-unit parent,
  // a size of 300 stores -100. Only the delta is kept, so a stretched rectangle changes size again
  // when its parent does.
  sizeDelta_ = Vec2{size.x - pr.w * (anchorMax_.x - anchorMin_.x),
                    size.y - pr.h * (anchorMax_.y - anchorMin_.y)};
  applyLayout();
}

void RectLayout::place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = pivot;
  anchoredPosition_ = position;
  sizeDelta_ = size;
  applyLayout();
}

void RectLayout::fillParent(float margin) {
  anchorMin_ = Vec2{0, 0};
  anchorMax_ = Vec2{1, 1};
  pivot_ = Vec2{0.5f, 0.5f};  // so that the margin is the same on every side
  anchoredPosition_ = Vec2{0, 0};
  sizeDelta_ = Vec2{-2 * margin, -2 * margin};
  applyLayout();
}

RectF RectLayout::localRect() const {
  // size_ may be negative, as with fillParent(60) in a 100-unit parent (-20); the rectangle then
  // has no extent, while size() still returns the raw value.
  const float w = std::max(0.0f, size_.x), h = std::max(0.0f, size_.y);
  return RectF{-pivot_.x * w, -pivot_.y * h, w, h};
}

RectF RectLayout::parentRect() const {
  if (!hasObject()) return {};
  const GameObject* p = object().parent();
  if (!p) return {};
  if (const RectLayout* r = p->rectLayout()) return r->localRect();
  if (const Canvas* c = p->canvas()) return c->rect();
  return {};
}

Vec2 RectLayout::referencePoint(const RectF& pr) const {
  const Vec2 amin{pr.x + pr.w * anchorMin_.x, pr.y + pr.h * anchorMin_.y};
  const Vec2 amax{pr.x + pr.w * anchorMax_.x, pr.y + pr.h * anchorMax_.y};
  // The pivot also picks the point between the two anchors: a parent from -200 to 200, anchors 0
  // and 1 and pivot 0.25 give -100.
  return Vec2{amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

void RectLayout::applyLayout() {
  if (!hasObject() || object().canvas()) return;  // a canvas is its own rectangle
  const RectF pr = parentRect();
  size_ = Vec2{pr.w * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               pr.h * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  const Vec2 pivotPos = referencePoint(pr) + anchoredPosition_;
  GameObject& o = object();
  // Only x and y belong to the layout; the object keeps its z.
  o.setLocalPositionDirect(Vec3{pivotPos.x, pivotPos.y, o.localPosition().z});
  // Children come last because they measure themselves against the size_ just set. The walk stops
  // at a child without a RectLayout, so nothing below such a child is laid out again from here.
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (RectLayout* r = o.child(i).rectLayout()) r->applyLayout();
}

void RectLayout::setPivotPosition(Vec2 p) {
  anchoredPosition_ = p - referencePoint(parentRect());
  applyLayout();
}

bool RectLayout::spaceMapping(ScreenMapping& out) const {
  if (const Canvas* c = object().screenCanvas()) {
    out = c->mapping();
    return true;
  }
  if (const Camera* cam = engine().mainCamera()) {
    out = cam->mapping();
    return true;
  }
  return false;
}

bool RectLayout::screenToLocal(Vec2 screen, Vec2& local) const {
  ScreenMapping m;
  if (!spaceMapping(m)) return false;
  const WorldPose pose = object().worldPose();
  if (pose.scale.x == 0 || pose.scale.y == 0) return false;
  const Vec2 p = m.toSpace(screen);
  // Undoes localToScreen in reverse order: position, then rotation, then scale.
  const Vec2 d = rotateDegrees(p - pose.position.xy(), -pose.rotation);
  local = Vec2{d.x / pose.scale.x, d.y / pose.scale.y};
  return true;
}

Vec2 RectLayout::localToScreen(Vec2 local) const {
  ScreenMapping m;
  if (!spaceMapping(m)) return {};
  const WorldPose pose = object().worldPose();
  const Vec2 scaled{local.x * pose.scale.x, local.y * pose.scale.y};
  return m.toScreen(pose.position.xy() + rotateDegrees(scaled, pose.rotation));
}

bool RectLayout::containsScreenPoint(Vec2 screen) const {
  Vec2 p;
  if (!screenToLocal(screen, p)) return false;
  const RectF r = localRect();
  // With half-open edges, a point on the border shared by two adjoining widgets hits just one of
  // them.
  return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

RectF RectLayout::screenRect() const {
  const RectF r = localRect();
  // All four corners are needed because a rotated rectangle can have any of them outermost.
  // Without a mapping each corner is (0, 0), and so is the resulting box.
  const Vec2 c[4] = {localToScreen({r.x, r.y}), localToScreen({r.x + r.w, r.y}),
                     localToScreen({r.x + r.w, r.y + r.h}), localToScreen({r.x, r.y + r.h})};
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vec2& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return RectF{minX, minY, maxX - minX, maxY - minY};
}

void RectLayout::onAttach() {
  object().rect_ = this;
  applyLayout();
}

void RectLayout::onDetach() {
  // Clears the link only if it still points here, so another layout registered on the object keeps
  // its place.
  if (object().rect_ == this) object().rect_ = nullptr;
}

}  // namespace host
