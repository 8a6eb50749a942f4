#pragma once
// The entries of the two minigames on the farm map, on the meadow at the land's left edges:
// the mine's (EntradaMina, a timbered mouth in a rock) and the boat's (EntradaBarco, a rowing
// boat on a pond). Each carries the minigame's wait (Cooldown, its label EsperaMina or
// EsperaBarco over the entry: "4:59" ... "Listo") and its entry component
// (AbrirInterfazClick), which the wait enables when it is over. Until the minigames are built,
// an entry that is ready opens a screen that says the minigame opens soon (ProximamenteMina,
// ProximamenteBarco) in the minigame's place, with a way back to the farm; no round is played,
// so the wait is not started again (a minigame's round calls Cooldown::ResetCooldown).
#include <functional>

#include "host/scene/ObjectRef.h"

namespace host {
class GameObject;
class Scene;
}  // namespace host
class Cooldown;
class UIManager;

namespace layout::farm {

class UiBuilder;
class WorldPictures;

struct MinigameEntries {
  Cooldown* mine = nullptr;
  Cooldown* boat = nullptr;
  /// The stand-in screens, and what their "Volver a la granja" does (for the back key).
  host::GameObject* mineSoon = nullptr;
  host::GameObject* boatSoon = nullptr;
  std::function<void(host::GameObject&)> leave;
};

/// Builds both entries under the farm's root `farm` and their stand-in screens on the screen
/// canvas `screens`.
MinigameEntries buildMinigameEntries(host::GameObject& farm, host::GameObject& screens, const UiBuilder& ui,
                                     const WorldPictures& pictures, UIManager& manager);

}  // namespace layout::farm
