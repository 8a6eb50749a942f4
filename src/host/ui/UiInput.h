#pragma once
// Touches on screen widgets. A touch that goes down on a raycast-target widget is taken by the
// UI: it is marked overUI for its whole life (map code may skip such touches; presses on world
// areas never see them) and its pointer events go to the nearest widget at or above the hit
// one that handles touches (a Button, a Slider). Screen canvases are tried before world
// canvases, each from its topmost widget down (the reverse of drawing order). Before a touch that
// goes down is hit-tested, the widgets that hear every press are told of it (Widget::
// pressWentDown): a screen that closes on a tap beside it is then out of the touch's way.
#include <cstdint>
#include <vector>

#include "host/core/Vec.h"
#include "host/scene/ObjectRef.h"

namespace host {

class Canvas;
class GameObject;
class Input;
class Scene;
class Widget;
struct UiPointer;

class UiInput {
 public:
  /// Hit-tests the touches that began this frame and passes on the moves and ends of the
  /// touches the UI holds. The engine calls it once per frame, after the input update.
  void update(Scene& scene, Input& input);
  /// The topmost live raycast-target widget under a screen point, or nullptr.
  Widget* hitTest(Scene& scene, Vec2 screen);
  /// The widget that takes touches for `hit` (itself, a parent, or nullptr).
  static Widget* handlerFor(Widget* hit);
  /// Number of touches the UI holds now.
  std::size_t heldTouches() const { return captures_.size(); }

 private:
  struct Capture {
    std::int64_t touchId;
    Handle<Widget> handler;
  };
  Widget* hitTestCanvas(Canvas& canvas, Vec2 screen);
  Widget* hitTestObject(GameObject& o, Vec2 screen);
  void sortCanvases(Scene& scene);
  void collectHearers(GameObject& o);
  void tellPress(Scene& scene, const UiPointer& p);
  std::vector<Capture> captures_;
  std::vector<Canvas*> order_;
  std::vector<Handle<Widget>> hearers_;
};

}  // namespace host
