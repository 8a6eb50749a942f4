/*
 * Filters every press by place, then by age, before calling `close`.
 */
#include "layout/kit/CloseOnPressBeside.h"

#include "host/engine/Engine.h"
#include "host/ui/RectLayout.h"

namespace layout::farm {

void CloseOnPressBeside::onShow() { Restart(); }

void CloseOnPressBeside::Restart() { shownAt_ = engine().time().realClock(); }

void CloseOnPressBeside::pressWentDown(const host::UiPointer& p) {
  if (rect().containsScreenPoint(p.screen)) return;
  // With readableFor at 2, a press 1.5 s after showing is ignored.
  if (engine().time().realClock() - shownAt_ < readableFor) return;
  if (close) close();
}

}  // namespace layout::farm
