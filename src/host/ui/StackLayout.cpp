/*
 * Walks the active children in order with a running cursor and anchors each at the parent's top
 * centre or middle left, then can resize its own rectangle to the total. It reads sizes afresh on
 * every call and writes only what differs, so a settled stack triggers no new layout.
 */
#include "host/ui/StackLayout.h"

#include "host/scene/Scene.h"
#include "host/ui/RectLayout.h"

namespace host {

void StackLayout::onAttach() {
  // arrange dereferences this object's layout without a check when fitContent is set.
  object().ensureComponent<RectLayout>();
  scene().stackLayouts().add(this);
}

void StackLayout::onDetach() { scene().stackLayouts().remove(this); }

void StackLayout::arrange() {
  GameObject& o = object();
  float cursor = padding;
  bool any = false;
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    GameObject& c = o.child(i);
    RectLayout* r = c.rectLayout();
    if (!r || !c.activeSelf()) continue;
    // The gap goes before every child but the first: padding 10, spacing 8 and heights 40 and 60
    // put the tops at -10 and -58 and leave the cursor at 118.
    if (any) cursor += spacing;
    any = true;
    if (direction == Direction::Down) {
      if (r->anchorMin() != Vec2{0.5f, 1} || r->anchorMax() != Vec2{0.5f, 1} ||
          r->pivot() != Vec2{0.5f, 1}) {
        r->place(Vec2{0.5f, 1}, Vec2{0.5f, 1}, Vec2{0, -cursor}, r->sizeDelta());
      } else if (r->anchoredPosition() != Vec2{0, -cursor}) {
        r->setAnchoredPosition(Vec2{0, -cursor});
      }
      cursor += r->size().y;
    } else {
      if (r->anchorMin() != Vec2{0, 0.5f} || r->anchorMax() != Vec2{0, 0.5f} ||
          r->pivot() != Vec2{0, 0.5f}) {
        r->place(Vec2{0, 0.5f}, Vec2{0, 0.5f}, Vec2{cursor, 0}, r->sizeDelta());
      } else if (r->anchoredPosition() != Vec2{cursor, 0}) {
        r->setAnchoredPosition(Vec2{cursor, 0});
      }
      cursor += r->size().x;
    }
  }
  if (!fitContent) return;
  RectLayout& self = *o.rectLayout();
  // Padding is added again at the far end, making that example 128.
  const float total = cursor + padding;
  const Vec2 s = self.size();
  if (direction == Direction::Down && s.y != total)
    self.setSize(Vec2{s.x, total});
  else if (direction == Direction::Right && s.x != total)
    self.setSize(Vec2{total, s.y});
}

}  // namespace host
