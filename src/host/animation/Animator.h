#pragma once
// Plays an AnimatorController on its object: shows the current clip's frames on the object's
// SpriteRenderer (or ImageWidget), lays its transform track over the object
// (GameObject::setAnimationPose), fires the clip's events and its end, and follows the
// controller's transitions.
//
// Each frame (in the Animator's onFrame) it: tries the transitions; advances the state's time
// by the step x speed x the state's speed (game step, or real step with useRealTime); fires
// the events passed and, when the clip reaches its end, onClipEnd (once for a clip that does
// not loop, at every loop for one that does); then shows the pose of the new time.
// A speed whose product with the step is not a finite number (1 / time scale at scale 0)
// holds the animation still instead of poisoning it.
//
// Hiding the object keeps the state and time; setting another controller restarts from its
// default state with the parameters at their defaults.
#include <string>
#include <string_view>
#include <vector>

#include "host/animation/AnimatorController.h"
#include "host/core/CallbackList.h"
#include "host/scene/Component.h"

namespace host {

class Animator : public Component {
 public:
  /// An animator playing `controller` from its default state (none: it does nothing).
  explicit Animator(ControllerPtr controller = nullptr);

  /// Exchanges the controller: restarts in its default state, parameters at their defaults.
  void setController(ControllerPtr controller);
  const ControllerPtr& controller() const { return controller_; }

  /// Sets a trigger; it stays set until a transition uses it (or resetTrigger).
  void setTrigger(std::string_view name);
  /// Clears a trigger that no transition has used yet.
  void resetTrigger(std::string_view name);
  /// Sets an integer parameter.
  void setInteger(std::string_view name, int value);
  /// The value of an integer parameter (0 when unknown).
  int getInteger(std::string_view name) const;
  /// Sets a bool parameter.
  void setBool(std::string_view name, bool value);
  /// The value of a bool (or trigger) parameter (false when unknown).
  bool getBool(std::string_view name) const;

  /// Switches to a state at once, at `normalizedTime` (0 = its start, 1 = its end).
  void play(std::string_view state, float normalizedTime = 0);
  /// The current state's name ("" when there is none).
  const std::string& currentState() const;
  /// Seconds into the current state.
  float stateTime() const { return time_; }
  /// Time over the clip's length (0 for a clip of no length).
  float normalizedTime() const;
  /// True when the current state is `state`.
  bool isPlaying(std::string_view state) const { return currentState() == state; }

  /// Playback speed factor (1 = as authored).
  float speed = 1;
  /// Advance by real seconds instead of game seconds.
  bool useRealTime = false;

  /// Heard with the state's name when its clip reaches its end.
  CallbackList<const std::string&> onClipEnd;
  /// Heard with the event's name when playback passes a clip event.
  CallbackList<const std::string&> onEvent;

  /// Advances by `seconds` of animation time before speed (what onFrame does with the step).
  void advance(float seconds);

 protected:
  void onStart() override;
  void onFrame(const FrameStep& step) override;

 private:
  void enter(int state, float normalizedTime);
  void applyPose();
  bool conditionsHold(const AnimatorController::CompiledTransition& t) const;
  void consumeTriggers(const AnimatorController::CompiledTransition& t);
  int parameter(std::string_view name, const char* action) const;
  void fireEvents(const AnimationClip& clip, float from, float to);

  ControllerPtr controller_;
  std::vector<int> values_;
  int state_ = -1;
  float time_ = 0;
  bool endFired_ = false;
  bool finished_ = false;
  bool poseApplied_ = false;
  bool startEventsDue_ = false;
};

}  // namespace host
