#pragma once
// What the minigames' screens take from the farm they are entered from: the shared builders,
// the farm's root and screen manager for the way back, the camera, and what the minigame view
// hides or holds still while it is shown.
#include <functional>
#include <vector>

#include "host/core/Vec.h"
#include "host/render/Color.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Camera;
class Scene;
}  // namespace host
class UIManager;

namespace layout {
class SceneAssets;
}
namespace layout::farm {
class UiBuilder;
class WorldPictures;
}  // namespace layout::farm

namespace layout::minigames {

class MinigameView;

struct MinigameContext {
  host::Scene& scene;
  const SceneAssets& assets;
  const farm::UiBuilder& ui;
  const farm::WorldPictures& pictures;
  /// The farm's root object: hidden on entry, shown again on the way back.
  host::ObjectRef farmRoot;
  host::Handle<UIManager> manager;
  host::Handle<host::Camera> camera;
  /// The farm's HUD and anything else a minigame covers completely.
  std::vector<host::ObjectRef> hiddenWhileShown;
  /// The components that steer the farm camera.
  std::vector<host::Handle<host::Component>> cameraSteering;
};

/// Gives `root` the view a minigame has while it is shown: the camera at `lookAt` with
/// `background`, the farm's HUD hidden and its camera steering held still.
MinigameView& addMinigameView(host::GameObject& root, const MinigameContext& context, host::Vec3 lookAt,
                              host::Color background);

/// The way back from a minigame to the farm: hides `minigameRoot`, shows the farm (whose
/// controller sets the farm's time scale again) and clears both screen flags.
std::function<void()> wayBackToFarm(const MinigameContext& context, host::ObjectRef minigameRoot,
                                    std::function<void()> before = {});

}  // namespace layout::minigames
