/*
 * Raises the parent's `walking_` count around a callback; a destructor lowers it, so nested calls
 * stack.
 */
#include "host/scene/SceneTestAccess.h"

#include "host/scene/GameObject.h"

namespace host {

void SceneTestAccess::whileWalking(GameObject& parent, const std::function<void()>& during) {
  struct Walk {
    int& depth;
    explicit Walk(int& d) : depth(d) { ++depth; }
    ~Walk() { --depth; }
  } walk(parent.walking_);
  during();
}

}  // namespace host
