#pragma once
// For tests only: the scene's walk guard seen from outside. The host's own walks of a children
// list call no game code (Component.h), so nothing a game does can reach a change during one;
// this runs a test's code as if the host were walking a children list, as a walk that called
// out by mistake would, so that the test can see every change to that list refused.
#include <functional>

namespace host {

class GameObject;

struct SceneTestAccess {
  /// Runs `during` while the host counts as walking `parent`'s children; the walk ends with
  /// it, also when it throws.
  static void whileWalking(GameObject& parent, const std::function<void()>& during);
};

}  // namespace host
