/*
 * Passes a component's requests on to its scene, which does the enabling and runs the routines
 * with the component as their owner. These calls go through object_, which is null until the
 * component is attached. A constructor must therefore not use them.
 */
#include "host/scene/Component.h"

#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/time/Wait.h"

namespace host {
namespace {

// `fn` is taken by value so that the coroutine's frame keeps it across the wait.
Routine delayedCall(double seconds, Clock clock, std::function<void()> fn) {
  co_await WaitTime{{}, seconds, clock};
  if (fn) fn();
}

}  // namespace

Component::Component() : anchor_(std::make_shared<detail::LifeAnchor>()) {}

Component::~Component() {
  if (anchor_) anchor_->alive = false;
}

Scene& Component::scene() const { return object_->scene(); }

Engine& Component::engine() const { return object_->scene().engine(); }

void Component::setEnabled(bool enabled) { scene().setComponentEnabled(*this, enabled); }

void Component::onFrame(const FrameStep&) {
  // Only reached for components that do not override onFrame: leave the frame list.
  wantsFrame_ = false;
}

RoutineHandle Component::startRoutine(Routine routine) {
  // Only the object is checked, so a disabled component on a shown object can still start
  // routines.
  if (!object_->activeInHierarchy()) {
    log::warning("Routine not started: " + typeName_ + " on '" + object_->path() +
                 "' is not shown");
    return {};
  }
  return scene().routines().start(std::move(routine), this);
}

void Component::stopAllRoutines() { scene().routines().cancelOwnedBy(this); }

RoutineHandle Component::callAfter(double seconds, std::function<void()> fn, Clock clock) {
  return startRoutine(delayedCall(seconds, clock, std::move(fn)));
}

}  // namespace host
