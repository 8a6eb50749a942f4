/*
 * Drives one object through the states of a shared controller. Frame time enters at advance(),
 * which tries the transitions, moves the clock within the state's clip, reports events and the
 * clip's end, and then lays the new pose over the object. Default states, play() and transitions
 * all switch through enter(), which also resets the clock and the end flags. Parameter values of
 * every type are ints in values_, indexed like the controller's parameter list.
 */
#include "host/animation/Animator.h"

#include <cmath>

#include "host/Log.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"
#include "host/ui/ImageWidget.h"

namespace host {
namespace {
// currentState() returns a reference, so the case without a state needs a string that outlives the
// call.
const std::string kNoState;
}

Animator::Animator(ControllerPtr controller) { setController(std::move(controller)); }

void Animator::setController(ControllerPtr controller) {
  controller_ = std::move(controller);
  values_.clear();
  // Stays -1 when the new controller is null or has no states, which keeps advance() and
  // applyPose() idle.
  state_ = -1;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
  if (controller_->defaultState() >= 0) enter(controller_->defaultState(), 0);
}

// Shared lookup of the setters: an unknown name is logged with the setter's name and gives -1,
// which makes the setter do nothing. The parameter's declared type is not checked. getInteger()
// looks up by itself so that reading an unknown name stays silent.
int Animator::parameter(std::string_view name, const char* action) const {
  const int i = controller_ ? controller_->parameterIndex(name) : -1;
  if (i < 0) {
    log::warning(std::string("Animator ") + action + ": no parameter '" + std::string(name) +
                 "'" + (hasObject() ? " on '" + object().path() + "'" : std::string()));
  }
  return i;
}

void Animator::setTrigger(std::string_view name) {
  if (const int i = parameter(name, "setTrigger"); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
  if (const int i = parameter(name, "resetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}

void Animator::setInteger(std::string_view name, int value) {
  if (const int i = parameter(name, "setInteger"); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

int Animator::getInteger(std::string_view name) const {
  const int i = controller_ ? controller_->parameterIndex(name) : -1;
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}

void Animator::setBool(std::string_view name, bool value) {
  if (const int i = parameter(name, "setBool"); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const { return getInteger(name) != 0; }

void Animator::play(std::string_view state, float normalizedTime) {
  const int i = controller_ ? controller_->stateIndex(state) : -1;
  if (i < 0) {
    log::warning("Animator play: no state '" + std::string(state) + "'" +
                 (hasObject() ? " on '" + object().path() + "'" : std::string()));
    return;
  }
  enter(i, normalizedTime);
}

const std::string& Animator::currentState() const {
  return state_ >= 0 ? controller_->states()[static_cast<std::size_t>(state_)].name : kNoState;
}

float Animator::normalizedTime() const {
  if (state_ < 0) return 0;
  const auto& clip = controller_->states()[static_cast<std::size_t>(state_)].clip;
  const float len = clip ? clip->length() : 0;
  return len > 0 ? time_ / len : 0;
}

void Animator::enter(int state, float normalizedTime) {
  state_ = state;
  const auto& clip = controller_->states()[static_cast<std::size_t>(state)].clip;
  const float len = clip ? clip->length() : 0;
  // A negative or non-finite start becomes 0. There is no upper limit: 1.5 on a 2 s clip sets 3 s,
  // and the next advance clamps or wraps it.
  const float n = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
  time_ = len * n;
  endFired_ = false;
  finished_ = false;
  // fireEvents() leaves out the start of its interval, so events at time 0 need this flag to be
  // heard. A state entered part way through skips them.
  startEventsDue_ = time_ == 0;
  applyPose();
}

// All conditions must hold, so an empty list holds at once and such a transition waits only for
// atEnd, if that is set.
bool Animator::conditionsHold(const AnimatorController::CompiledTransition& t) const {
  for (const auto& c : t.conditions) {
    const int v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.kind) {
      case ConditionKind::Trigger:
      case ConditionKind::IsTrue:
        if (v == 0) return false;
        break;
      case ConditionKind::IsFalse:
        if (v != 0) return false;
        break;
      case ConditionKind::Equals:
        if (v != c.value) return false;
        break;
      case ConditionKind::NotEquals:
        if (v == c.value) return false;
        break;
      case ConditionKind::Greater:
        if (v <= c.value) return false;
        break;
      case ConditionKind::Less:
        if (v >= c.value) return false;
        break;
    }
  }
  return true;
}

// Goes by the parameter's type, not the condition's kind, so a trigger tested with IsTrue is
// cleared too. Triggers this transition does not name stay set.
void Animator::consumeTriggers(const AnimatorController::CompiledTransition& t) {
  for (const auto& c : t.conditions)
    if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)] = 0;
}

void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
  // Leaving out `from` and including `to` makes an event at 0.5 s fire once when one advance ends
  // there and the next begins there.
  for (const auto& e : clip.events)
    if (e.time > from && e.time <= to) onEvent.invoke("Animator::onEvent", e.name);
}

void Animator::advance(float seconds) {
  if (!controller_ || state_ < 0) return;
  const ControllerPtr keep = controller_;  // listeners may exchange the controller meanwhile
  for (const auto& t : controller_->transitions()) {
    if (t.from >= 0 && t.from != state_) continue;
    // Without this, an any-state transition whose conditions keep holding would restart its own
    // target on each advance.
    if (t.from < 0 && t.to == state_) continue;
    // finished_ stays set until the next enter(), so a looping clip may leave at any time after
    // its first loop. A state without a clip never sets it, so its atEnd transitions do not fire.
    if (t.atEnd && !finished_) continue;
    if (!conditionsHold(t)) continue;
    consumeTriggers(t);
    enter(t.to, 0);
    // At most one transition is taken per advance; a chain A to B to C needs two.
    break;
  }
  const auto& st = keep->states()[static_cast<std::size_t>(state_)];
  float d = seconds * speed * st.speed;
  // A negative speed holds the clip still rather than playing it backwards.
  if (!std::isfinite(d) || d < 0) d = 0;
  const ClipPtr& clip = st.clip;
  if (!clip) return;
  const int stateBefore = state_;
  if (startEventsDue_) {  // events at time 0 belong to the clip's first advance
    startEventsDue_ = false;
    for (const auto& e : clip->events)
      if (e.time == 0) onEvent.invoke("Animator::onEvent", e.name);
    // The listener moved to another state, whose clock must not receive this step.
    if (state_ != stateBefore) return;
  }
  const float len = clip->length();
  const float from = time_;
  float to = time_ + d;
  bool ended = false;
  if (!clip->loop) {
    if (to >= len) {
      to = len;
      // The clock stays at len from here on, so later advances reach this branch again; endFired_
      // keeps them from reporting the end twice.
      ended = !endFired_;
      endFired_ = true;
      finished_ = true;
    }
    // Stored before the events fire, so that a listener's play() is not overwritten by the old
    // clip's time.
    time_ = to;
    fireEvents(*clip, from, to);
  } else if (len > 0) {
    if (to >= len) {
      // On a 1 s clip, a step of 0.3 from 0.9 fires the events up to 1, wraps to 0.2 and fires
      // those up to 0.2.
      fireEvents(*clip, from, len);
      to = std::fmod(to, len);
      fireEvents(*clip, 0, to);
      ended = true;
      finished_ = true;
    } else {
      fireEvents(*clip, from, to);
    }
    time_ = to;
  }
  // If an event listener has switched states, the end of the clip left behind is not reported.
  // Transitions marked atEnd see the end on the next advance, since they are tried before the
  // clock moves.
  if (ended && state_ == stateBefore) onClipEnd.invoke("Animator::onClipEnd", st.name);
  // Checked again because a listener may have removed the controller.
  if (state_ >= 0) applyPose();
}

void Animator::applyPose() {
  if (!hasObject() || state_ < 0) return;
  const auto& clip = controller_->states()[static_cast<std::size_t>(state_)].clip;
  if (!clip) return;
  if (const SpritePtr* frame = clip->frameAt(time_)) {
    if (auto* sr = object().getComponent<SpriteRenderer>()) {
      if (sr->sprite != *frame) sr->sprite = *frame;
    } else if (auto* img = object().getComponent<ImageWidget>()) {
      if (img->sprite != *frame) img->sprite = *frame;
    }
  }
  if (!clip->keys.empty()) {
    const TransformKey k = clip->poseAt(time_);
    object().setAnimationPose(k.offset, k.scale, k.alpha);
    // Remembers that the pose came from this animator, so a clip without a track resets it once
    // and otherwise leaves the object's pose alone.
    poseApplied_ = true;
  } else if (poseApplied_) {
    object().setAnimationPose({0, 0}, {1, 1}, 1);  // a clip without a track lets go of the pose
    poseApplied_ = false;
  }
}

// enter() may have run before there was an object to show the pose on, as in the constructor.
void Animator::onStart() { applyPose(); }

void Animator::onFrame(const FrameStep& step) { advance(useRealTime ? step.realStep : step.step); }

}  // namespace host
