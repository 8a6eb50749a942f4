/*
 * Switches a target object on and off from a routine that lasts as long as the target does.
 */
#include "layout/demo/DemoBlinker.h"

#include "host/scene/GameObject.h"
#include "host/time/Wait.h"

namespace layout::demo {

DemoBlinker::DemoBlinker(host::ObjectRef target, double interval)
    : target_(std::move(target)), interval_(interval) {}

void DemoBlinker::onShow() { startRoutine(blink()); }

host::Routine DemoBlinker::blink() {
  while (target_) {
    co_await host::waitSeconds(interval_);
    // The target may have gone during the wait, so it is looked up again.
    if (host::GameObject* t = target_.get()) {
      t->setActive(!t->activeSelf());
      ++toggles_;
    }
  }
}

}  // namespace layout::demo
