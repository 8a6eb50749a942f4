#include "layout/kit/CloseOnTapOutside.h"

#include "host/engine/Engine.h"
#include "host/ui/UiInput.h"

namespace layout::farm {

bool CloseOnTapOutside::OnBackdrop(host::Vec2 screen) {
  // The panels and their texts lie over the backdrop and belong to it as children or siblings:
  // only a point where nothing else of the screen is hit is beside them.
  const host::Widget* hit = engine().ui().hitTest(scene(), screen);
  return hit && &hit->object() == &object();
}

void CloseOnTapOutside::pointerDown(const host::UiPointer& p) { downOnBackdrop_ = OnBackdrop(p.screen); }

void CloseOnTapOutside::pointerUp(const host::UiPointer& p, bool inside) {
  const bool tap = downOnBackdrop_ && inside && OnBackdrop(p.screen);
  downOnBackdrop_ = false;
  if (tap && close) close();
}

}  // namespace layout::farm
