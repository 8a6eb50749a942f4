/*
 * Builds the tables of states, parameters and transitions that Animators play from. Names become
 * vector indexes when a transition is added, so playback compares ints, and states and parameters
 * have to be declared first. Entries are only appended, which keeps earlier indexes right.
 */
#include "host/animation/AnimatorController.h"

#include "host/Log.h"

namespace host {

AnimatorController& AnimatorController::addState(std::string name, ClipPtr clip, float speed) {
  states_.push_back(State{std::move(name), std::move(clip), speed});
  return *this;
}

AnimatorController& AnimatorController::addParameter(std::string name, ParameterType type,
                                                     int defaultValue) {
  parameters_.push_back(Parameter{std::move(name), type, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::addTransition(AnimatorTransition t) {
  CompiledTransition c;
  c.from = t.from.empty() ? -1 : stateIndex(t.from);
  c.to = stateIndex(t.to);
  c.atEnd = t.atEnd;
  // An unknown source must be refused here: its -1 would otherwise be read as "any state".
  if ((!t.from.empty() && c.from < 0) || c.to < 0) {
    log::warning("Animation controller '" + name_ + "': transition '" + t.from + "' -> '" + t.to +
                 "' names an unknown state and is dropped");
    return *this;
  }
  for (const auto& cond : t.conditions) {
    const int p = parameterIndex(cond.parameter);
    // The whole transition goes, not just the condition, because with one condition fewer it would
    // fire too readily.
    if (p < 0) {
      log::warning("Animation controller '" + name_ + "': transition '" + t.from + "' -> '" +
                   t.to + "' names the unknown parameter '" + cond.parameter + "' and is dropped");
      return *this;
    }
    c.conditions.push_back(CompiledCondition{p, cond.kind, cond.value});
  }
  transitions_.push_back(std::move(c));
  return *this;
}

// The name is looked up at once, so the state must already be added; an unknown one leaves the
// earlier default in place.
AnimatorController& AnimatorController::setDefaultState(std::string_view name) {
  const int i = stateIndex(name);
  if (i < 0)
    log::warning("Animation controller '" + name_ + "': no state '" + std::string(name) + "'");
  else
    defaultState_ = i;
  return *this;
}

int AnimatorController::stateIndex(std::string_view name) const {
  // With duplicate names the first one added wins, and the later one cannot be reached by name.
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace host
