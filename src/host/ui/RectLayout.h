#pragma once
// Where a widget sits in its parent's rectangle, the way screen layouts are usually written:
// anchors (a point or a stretch of the parent rectangle, 0..1 from its lower-left corner), a
// pivot (the widget's own reference point, 0..1 of its size), the anchored position (from the
// anchor point to the pivot) and the size delta (the size beyond what the anchors stretch).
// Units are the canvas' reference pixels, y up.
//
// The layout owns the object's local position: the object's local position is always the
// pivot's place in the parent rectangle's own space (the parent's pivot at 0, 0), so moving
// the object (setLocalPosition, setPosition) moves its anchored position and keeps both in
// step. The parent rectangle is the parent's RectLayout, or the canvas; an object without
// either counts as a rectangle of size 0 at its own position.
#include "host/camera/ScreenMapping.h"
#include "host/core/Vec.h"
#include "host/render/Geometry.h"
#include "host/scene/Component.h"

namespace host {

class RectLayout : public Component {
 public:
  /// Anchored at the parent's centre, pivot at the centre, 100 x 100.
  RectLayout() = default;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  /// Sets both anchor corners (each 0..1 of the parent rectangle).
  void setAnchors(Vec2 min, Vec2 max);
  /// Anchors to one point of the parent rectangle.
  void setAnchor(Vec2 point) { setAnchors(point, point); }
  Vec2 pivot() const { return pivot_; }
  /// Moves the pivot (0..1 of the size); the anchored position stays, so the rectangle moves.
  void setPivot(Vec2 pivot);
  /// From the anchor reference point to the pivot, in canvas units.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  /// Moves the pivot to `position` from the anchor reference point.
  void setAnchoredPosition(Vec2 position);
  /// The size beyond the anchors' stretch (the plain size when both anchors are one point).
  Vec2 sizeDelta() const { return sizeDelta_; }
  /// Sets the size beyond the anchors' stretch.
  void setSizeDelta(Vec2 delta);
  /// Makes the rectangle exactly `size`, whatever the anchors stretch.
  void setSize(Vec2 size);
  /// The rectangle's size now, in canvas units.
  Vec2 size() const { return size_; }

  /// One call for the usual case: anchored at one point, with a pivot, position and size.
  void place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
  /// Stretches over the whole parent rectangle, minus a margin on every side (the pivot
  /// moves to the centre).
  void fillParent(float margin = 0);

  /// The rectangle in the object's own units around the pivot: x and y are the lower-left
  /// corner (-pivot x size), y up.
  RectF localRect() const;
  /// The local point (around the pivot, as in localRect) under a screen pixel position;
  /// false when the object's scale is zero or there is no camera for a world canvas.
  bool screenToLocal(Vec2 screen, Vec2& local) const;
  /// The screen pixel position of a local point.
  Vec2 localToScreen(Vec2 local) const;
  /// True when a screen point falls in the rectangle: the left and bottom edges count as
  /// inside, the right and top edges as outside.
  bool containsScreenPoint(Vec2 screen) const;
  /// The rectangle's bounding box on screen, in pixels.
  RectF screenRect() const;
  /// How the object's space lands on the screen (its canvas, or the main camera).
  bool spaceMapping(ScreenMapping& out) const;

  /// Recomputes the object's local position from the parent rectangle, then lays out the
  /// children. Every setter calls it; the canvas calls it when the window changes.
  void applyLayout();
  /// Moves the pivot to `p` in the parent rectangle's space (what setLocalPosition does).
  void setPivotPosition(Vec2 p);

 protected:
  void onAttach() override;
  void onDetach() override;

 private:
  RectF parentRect() const;
  Vec2 referencePoint(const RectF& parent) const;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100, 100};
  Vec2 size_{100, 100};
};

}  // namespace host
