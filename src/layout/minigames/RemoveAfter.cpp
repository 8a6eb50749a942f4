/*
 * Schedules its object's destruction when shown, holding a reference to it, not a pointer.
 */
#include "layout/minigames/RemoveAfter.h"

#include "host/scene/Scene.h"

namespace layout::minigames {

void RemoveAfter::onShow() {
  host::ObjectRef self = object().ref();
  host::Scene* s = &scene();
  callAfter(seconds, [self, s] { s->destroy(self); }, host::Clock::Real);
}

}  // namespace layout::minigames
