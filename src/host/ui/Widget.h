#pragma once
// The base of every screen widget: a component on an object with a RectLayout (added when
// missing) under a canvas. Widgets are drawn in tree order (parent first, then children in
// order, so later ones lie on top) and, when they are raycast targets, take the touches that
// go down on them.
#include <cstdint>

#include "host/camera/ScreenMapping.h"
#include "host/core/Vec.h"
#include "host/render/DrawList.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace host {

class RectLayout;

/// A touch as a widget sees it.
struct UiPointer {
  std::int64_t touchId = 0;
  Vec2 screen;  ///< screen pixels
};

/// What a widget needs to draw itself this frame.
struct WidgetDrawContext {
  DrawList& list;
  const ScreenMapping& map;  ///< the widget's space to the screen
  const WorldPose& pose;     ///< the widget object's pose in that space (alpha included)
  FontId defaultFont;        ///< used by labels without a font of their own
};

class Widget : public Component {
 public:
  /// True when a touch that goes down on this widget is taken by the UI.
  bool raycastTarget = false;

  /// The widget's layout (always present once attached).
  RectLayout& rect() const { return *object().rectLayout(); }

  /// Appends the widget's draw commands. The engine calls it in tree order.
  virtual void draw(WidgetDrawContext& ctx) const { (void)ctx; }
  /// True for widgets that react to touches (buttons, sliders): touches on widgets below
  /// them in the tree go to them.
  virtual bool handlesPointer() const { return false; }
  /// A touch went down on the widget (or a child without a handler of its own).
  virtual void pointerDown(const UiPointer& p) { (void)p; }
  /// That touch moved.
  virtual void pointerDrag(const UiPointer& p) { (void)p; }
  /// That touch ended (`inside`: lifted over this same widget) or was cancelled.
  virtual void pointerUp(const UiPointer& p, bool inside) {
    (void)p;
    (void)inside;
  }
  /// True when a touch that goes down on the widget's rectangle is taken by the UI, asked at
  /// the moment it goes down: `raycastTarget`, unless the widget decides by something else.
  virtual bool takesTouches() const { return raycastTarget; }
  /// True for widgets that hear of every touch going down, wherever it lands (a panel that
  /// closes when the player taps beside it).
  virtual bool hearsEveryPress() const { return false; }
  /// A touch went down somewhere on the screen. Called on the live widgets that hear every
  /// press, before the touch is hit-tested, so that a screen this closes is out of the way
  /// of the touch: it goes on to whatever lies under it, as if the screen had not been there.
  virtual void pressWentDown(const UiPointer& p) { (void)p; }

  /// Where the local rectangle lands on screen: `dst` is the unrotated rectangle around the
  /// turned centre and `rotationCW` the clockwise turn, as a DrawCommand wants them.
  static void toScreen(const RectF& local, const WorldPose& pose, const ScreenMapping& map,
                       RectF& dst, float& rotationCW);

 protected:
  Widget() { setHostKind(HostKind::Widget); }
  void onAttach() override;
};

/// A colour with its alpha multiplied by `alpha` (0..1).
Color fadeColor(Color c, float alpha);

}  // namespace host
