#pragma once
// The states of an animation and the rules between them. A controller is built once (by the
// layout), then shared by every Animator that uses it; Animators keep their own parameter
// values and current state. Transitions are tried in the order added; the first whose
// conditions all hold (and, if `atEnd`, whose source clip has come to its end) switches the
// state at once. A transition from "" (any state) never targets the state already playing.
// Triggers are consumed by the transition that uses them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/animation/AnimationClip.h"

namespace host {

enum class ParameterType : std::uint8_t { Int, Bool, Trigger };

enum class ConditionKind : std::uint8_t {
  Trigger,    ///< the trigger is set
  Equals,     ///< int == value
  NotEquals,  ///< int != value
  Greater,    ///< int > value
  Less,       ///< int < value
  IsTrue,     ///< bool is true
  IsFalse,    ///< bool is false
};

struct AnimatorCondition {
  std::string parameter;
  ConditionKind kind = ConditionKind::Trigger;
  int value = 0;
};

struct AnimatorTransition {
  std::string from;  ///< "" for any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool atEnd = false;  ///< also wait until the source clip ends (or loops once)
};

class AnimatorController {
 public:
  struct State {
    std::string name;
    ClipPtr clip;
    float speed = 1;
  };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Int;
    int defaultValue = 0;
  };
  struct CompiledCondition {
    int parameter;
    ConditionKind kind;
    int value;
  };
  struct CompiledTransition {
    int from;  // -1: any state
    int to;
    std::vector<CompiledCondition> conditions;
    bool atEnd;
  };

  explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

  /// Adds a state; the first one added is the default unless setDefaultState says otherwise.
  AnimatorController& addState(std::string name, ClipPtr clip, float speed = 1);
  /// Declares a parameter.
  AnimatorController& addParameter(std::string name, ParameterType type, int defaultValue = 0);
  /// Adds a transition; its states and parameters must already exist (otherwise it is
  /// dropped with a warning).
  AnimatorController& addTransition(AnimatorTransition transition);
  /// The state an Animator starts in; unknown names are refused with a warning.
  AnimatorController& setDefaultState(std::string_view name);

  const std::string& name() const { return name_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<CompiledTransition>& transitions() const { return transitions_; }
  int defaultState() const { return states_.empty() ? -1 : defaultState_; }
  /// Index of a state or parameter by name; -1 when unknown.
  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;

 private:
  std::string name_;
  std::vector<State> states_;
  std::vector<Parameter> parameters_;
  std::vector<CompiledTransition> transitions_;
  int defaultState_ = 0;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace host
