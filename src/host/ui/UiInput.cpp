/*
 * Turns the touches of a frame into calls on widgets. A touch that begins is told to the widgets
 * that hear presses, then hit-tested canvas by canvas, and a hit is recorded in captures_ by touch
 * id. Later moves and the end find their handler through that record, so a drag keeps its widget
 * wherever the finger goes. order_ and hearers_ are scratch lists, refilled when needed.
 */
#include "host/ui/UiInput.h"

#include <algorithm>

#include "host/input/Input.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectLayout.h"
#include "host/ui/Widget.h"

namespace host {

// Starts at the object, not at the hit widget itself, so a handler that shares its object with a
// plain picture is found. On each object the first live handling component wins.
Widget* UiInput::handlerFor(Widget* hit) {
  for (GameObject* o = hit ? &hit->object() : nullptr; o; o = o->parent()) {
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      Component& c = o->component(i);
      if (c.hostKind() != Component::HostKind::Widget || !c.isLive()) continue;
      auto& w = static_cast<Widget&>(c);
      if (w.handlesPointer()) return &w;
    }
    if (o->canvas()) break;  // a handler never lies outside the widget's own canvas
  }
  return nullptr;
}

// Children are tried before the object's own components, both backwards. The parent's rectangle is
// not checked on the way down, so a child that sticks out of it can still be hit.
Widget* UiInput::hitTestObject(GameObject& o, Vec2 screen) {
  if (!o.activeInHierarchy()) return nullptr;
  for (std::size_t i = o.childCount(); i-- > 0;)
    if (Widget* w = hitTestObject(o.child(i), screen)) return w;
  for (std::size_t i = o.componentCount(); i-- > 0;) {
    Component& c = o.component(i);
    if (c.hostKind() != Component::HostKind::Widget || !c.isLive()) continue;
    auto& w = static_cast<Widget&>(c);
    if (w.takesTouches() && w.rect().containsScreenPoint(screen)) return &w;
  }
  return nullptr;
}

Widget* UiInput::hitTestCanvas(Canvas& canvas, Vec2 screen) {
  return hitTestObject(canvas.object(), screen);
}

void UiInput::sortCanvases(Scene& scene) {
  order_.clear();
  for (Canvas* c : scene.canvases().items())
    if (c->isLive()) order_.push_back(c);
  // Topmost first: screen canvases above world ones, higher sorting above lower, and among
  // equals the one made later (drawn later). An insertion sort: a handful of canvases, and no
  // buffer to allocate.
  auto above = [](const Canvas* a, const Canvas* b) {
    if (a->isScreenSpace() != b->isScreenSpace()) return a->isScreenSpace();
    if (!a->isScreenSpace() && a->sortingLayer != b->sortingLayer)
      return a->sortingLayer > b->sortingLayer;
    return a->sortingOrder > b->sortingOrder;
  };
  // Screen canvases A, B, C with sorting orders 0, 1, 0 are reversed to C, B, A and sorted to B,
  // C, A. The comparison is strict, so equals are never swapped and keep the reversed order.
  std::reverse(order_.begin(), order_.end());  // later ones first among equals
  for (std::size_t i = 1; i < order_.size(); ++i)
    for (std::size_t j = i; j > 0 && above(order_[j], order_[j - 1]); --j)
      std::swap(order_[j - 1], order_[j]);
}

Widget* UiInput::hitTest(Scene& scene, Vec2 screen) {
  sortCanvases(scene);
  for (Canvas* c : order_)
    if (Widget* w = hitTestCanvas(*c, screen)) return w;
  return nullptr;
}

void UiInput::collectHearers(GameObject& o) {
  if (!o.activeInHierarchy()) return;
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    Component& c = o.component(i);
    if (c.hostKind() != Component::HostKind::Widget || !c.isLive()) continue;
    auto& w = static_cast<Widget&>(c);
    if (w.hearsEveryPress()) hearers_.emplace_back(&w);
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) collectHearers(o.child(i));
}

void UiInput::tellPress(Scene& scene, const UiPointer& p) {
  // All of them first, then the calls: a hearer may hide another one (or itself).
  hearers_.clear();
  sortCanvases(scene);
  for (Canvas* c : order_) collectHearers(c->object());
  for (Handle<Widget>& h : hearers_)
    if (Widget* w = h.get(); w && w->isLive())
      scene.callHook(*w, "pressWentDown", [&] { w->pressWentDown(p); });
  hearers_.clear();
}

void UiInput::update(Scene& scene, Input& input) {
  // Touches that vanished without an end (the input was reset) let go of their widget.
  std::erase_if(captures_, [&](const Capture& c) { return input.touchById(c.touchId) == nullptr; });

  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.touch(i);
    const UiPointer p{t.id, t.position};
    if (t.phase == TouchPhase::Began) {
      tellPress(scene, p);
      // Sorts and searches afresh, since a hearer told just above may have hidden a widget or a
      // canvas.
      Widget* hit = hitTest(scene, t.position);
      if (!hit) continue;
      if (Touch* mt = input.touchByIdMutable(t.id)) mt->overUI = true;
      Widget* handler = handlerFor(hit);
      // Stored even without a handler: the UI still holds the touch, and its later events reach
      // nobody.
      captures_.push_back(Capture{t.id, Handle<Widget>(handler)});
      if (handler) scene.callHook(*handler, "pointerDown", [&] { handler->pointerDown(p); });
      continue;
    }
    auto it = std::find_if(captures_.begin(), captures_.end(),
                           [&](const Capture& c) { return c.touchId == t.id; });
    if (it == captures_.end()) continue;
    Widget* handler = it->handler.get();
    if (t.phase == TouchPhase::Moved) {
      if (handler) scene.callHook(*handler, "pointerDrag", [&] { handler->pointerDrag(p); });
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      // Erased before pointerUp runs, so heldTouches no longer counts this touch during the call.
      // The handler was read out first because erasing invalidates the iterator.
      captures_.erase(it);
      if (!handler) continue;
      // Compares handlers, not hit widgets: pressing a button's label and lifting on its picture
      // still counts as inside.
      const bool inside =
          t.phase == TouchPhase::Ended && handlerFor(hitTest(scene, t.position)) == handler;
      scene.callHook(*handler, "pointerUp", [&] { handler->pointerUp(p, inside); });
    }
  }
}

}  // namespace host
