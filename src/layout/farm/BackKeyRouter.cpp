/*
 * On a key press, walks the screens in list order and stops at the first one active in the
 * hierarchy.
 */
#include "layout/farm/BackKeyRouter.h"

#include "host/engine/Engine.h"
#include "host/input/Input.h"

namespace layout::farm {

void BackKeyRouter::onFrame(const host::FrameStep&) {
  if (engine().input().keyPressed(host::Key::Back)) Back();
}

void BackKeyRouter::Back() {
  for (const Screen& s : screens) {
    const host::GameObject* o = s.object.get();
    if (!o || !o->activeInHierarchy()) continue;
    // A shown screen without a callback still ends the search.
    if (s.close) s.close();
    return;
  }
  if (whenNoneShown) whenNoneShown();
}

}  // namespace layout::farm
