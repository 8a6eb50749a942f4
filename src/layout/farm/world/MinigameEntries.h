#pragma once
// The entries of the two minigames on the farm map, on the meadow at the land's left edges:
// the mine's (EntradaMina, a timbered mouth in a rock) and the boat's (EntradaBarco, a rowing
// boat on a pond). Each carries the minigame's wait (Cooldown, its label EsperaMina or
// EsperaBarco over the entry: "4:59" ... "Listo") and its entry component
// (AbrirInterfazClick): a tap on a ready entry hides the farm and shows the minigame. The wait
// starts again when a round or a level ends, and enables the entry once it is over.
#include "host/scene/ObjectRef.h"

namespace host {
class GameObject;
}  // namespace host
class Cooldown;

namespace layout::farm {

class UiBuilder;
class WorldPictures;

struct MinigameEntries {
  Cooldown* mine = nullptr;
  Cooldown* boat = nullptr;
};

/// Builds both entries under the farm's root `farm`; a tap on a ready one shows `mine` or
/// `boat` (the minigames' roots).
MinigameEntries buildMinigameEntries(host::GameObject& farm, const UiBuilder& ui, const WorldPictures& pictures,
                                     host::GameObject& mine, host::GameObject& boat);

}  // namespace layout::farm
