/*
 * Ties a minigame's screen to the farm: one function copies the context's camera and lists into a
 * view component, the other builds the callback that leads back.
 */
#include "layout/minigames/MinigameContext.h"

#include "host/scene/GameObject.h"
#include "layout/minigames/MinigameView.h"
#include "shell/UIManager.h"

namespace layout::minigames {

MinigameView& addMinigameView(host::GameObject& root, const MinigameContext& context, host::Vec3 lookAt,
                              host::Color background) {
  auto& view = root.addComponent<MinigameView>();
  view.camera = context.camera;
  view.lookAt = lookAt;
  view.background = background;
  view.hiddenWhileShown = context.hiddenWhileShown;
  view.pausedWhileShown = context.cameraSteering;
  return view;
}

std::function<void()> wayBackToFarm(const MinigameContext& context, host::ObjectRef minigameRoot,
                                    std::function<void()> before) {
  // The references are copied out of the context, so the callback can outlive it; each is checked
  // when it runs.
  return [farmRoot = context.farmRoot, manager = context.manager, minigameRoot, before = std::move(before)] {
    // Runs while the minigame's root is not yet hidden by this callback, so a score can be paid
    // first.
    if (before) before();
    if (host::GameObject* root = minigameRoot.get()) root->setActive(false);
    if (host::GameObject* farm = farmRoot.get()) farm->setActive(true);
    if (UIManager* m = manager.get()) {
      m->CloseUI();
      m->UnlockMovUI();
    }
  };
}

}  // namespace layout::minigames
