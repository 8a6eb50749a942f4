/*
 * Builds the counters that fixtures put on a HUD, together with the labels that float from them.
 * The two controllers are made first and handed to addRewardCounter, which wraps the label's
 * controller in one template for gains and one for losses. Counter and floating label carry the
 * same AnimSumOro component, but only the counter's has its templates and parent filled in here.
 */
#include "support/game/RewardCounters.h"

#include <memory>
#include <utility>

#include "host/animation/AnimationClip.h"
#include "host/animation/Animator.h"
#include "host/scene/GameObject.h"
#include "host/ui/Label.h"
#include "progression/AnimSumOro.h"

namespace game_test {

host::ControllerPtr makeCounterController() {
  auto controller = std::make_shared<host::AnimatorController>("Contador");
  controller->addState("Quieto", host::share(host::AnimationClip{}));
  controller->addState("Temblar", host::share(host::AnimationClip::riseAndFade("Temblar", 2, 0.2f)));
  controller->addParameter("NOHAY", host::ParameterType::Trigger);
  // The trigger "NOHAY" is the only condition for entering "Temblar", so the parameter added above
  // must keep exactly this name.
  controller->addTransition(host::AnimatorTransition{"", "Temblar", {{"NOHAY", host::ConditionKind::Trigger, 0}}, false});
  return controller;
}

host::ControllerPtr makeLabelController() {
  auto controller = std::make_shared<host::AnimatorController>("Etiqueta");
  host::AnimationClip rise = host::AnimationClip::riseAndFade("Subir", 40, 0.5f);
  // The event time equals the clip's length of 0.5, so it fires as the rise ends; change the two
  // together.
  rise.events.push_back(host::ClipEvent{0.5f, "Desaparecer"});
  controller->addState("Subir", host::share(std::move(rise)));
  return controller;
}

host::Template labelTemplate(const std::string& name, host::ControllerPtr controller) {
  // The controller is captured by value, so the template can be used after this function has
  // returned.
  return host::Template(name, [controller](host::GameObject& root) {
    root.addChild("Texto").addComponent<host::Label>();
    // Labels float in real time: at the farm's time scale a game-time clip would be over in
    // one frame.
    root.addComponent<host::Animator>(controller).useRealTime = true;
    root.addComponent<AnimSumOro>();
  });
}

AnimSumOro& addRewardCounter(host::GameObject& hud, const std::string& name, host::ControllerPtr counter,
                             host::ControllerPtr label) {
  host::GameObject& o = hud.addChild(name);
  o.addComponent<host::Label>();
  o.addComponent<host::Animator>(std::move(counter));
  AnimSumOro& a = o.addComponent<AnimSumOro>();
  // The label controller is passed on by copy because both templates need it, while the counter's
  // has one user and is moved.
  a.Sumar = labelTemplate("Suma", label);
  a.Restar = labelTemplate("Resta", label);
  a.parentTransform = o.ref();
  return a;
}

}  // namespace game_test
