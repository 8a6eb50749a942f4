#pragma once
// The coin and water counters of the game fixtures, built as the farm's HUD builds them: a
// label that shakes on "NOHAY" (a refusal) and floats "+ $" / "- $" labels that rise for half a
// second and then remove themselves.
#include <string>

#include "host/animation/AnimatorController.h"
#include "host/scene/Template.h"

namespace host {
class GameObject;
}
class AnimSumOro;

namespace game_test {

/// A counter's controller: still, or shaking on the trigger "NOHAY".
host::ControllerPtr makeCounterController();
/// A floating label's controller: it rises for half a second, then fires "Desaparecer".
host::ControllerPtr makeLabelController();
/// A floating label (a "Texto" label, a real-time animator of `controller`, its AnimSumOro).
host::Template labelTemplate(const std::string& name, host::ControllerPtr controller);
/// A counter `name` on `hud` (a canvas object) with its floating labels.
AnimSumOro& addRewardCounter(host::GameObject& hud, const std::string& name, host::ControllerPtr counter,
                             host::ControllerPtr label);

}  // namespace game_test
