#pragma once
// Buying land on the farm:
//   Terrenos          the land-unlocking controller (TilemapGroupCreator), a child of the farm
//                     root so it paints the stored ground before the farm controller loads it
//   CuentaAtras       the countdown label over a block under construction ("18s"), a world
//                     label that counts itself down (Timer) and removes itself at 0
//   PanelDesbloqueo   the unlock panel, opened by a tap on a locked block next to tilled land:
//                     the player's tokens (TextoFichas), how tokens are won, the confirm
//                     button BotonDesbloquear (shown only while the player has a token; it
//                     spends one and starts the construction) and the close button
//                     BotonCerrarDesbloqueo
// A finished block plays "parcela_lista".
#include <functional>

#include "host/scene/ObjectRef.h"

namespace host {
class GameObject;
class Scene;
class Tilemap;
}  // namespace host
class TileMap_plant_controler;
class TilemapGroupCreator;
class FichasDisplayManager;

namespace layout {
class SceneAssets;
}

namespace layout::farm {

class UiBuilder;
class WorldPictures;

/// Adds the land-unlocking controller under the farm's root, on the plot map `plots` (whose
/// farmland tile is `pictures`' "suelo_tierra").
TilemapGroupCreator& buildLandController(host::GameObject& farmRoot, host::Tilemap& plots,
                                         const WorldPictures& pictures, const SceneAssets& assets);

/// Builds the unlock panel on the screens' canvas and wires the controller to it and to the
/// farm controller (its reloads). `close` hides a screen and clears the screen flags. Returns
/// the panel (hidden).
host::GameObject& buildUnlockPanel(host::GameObject& screensCanvas, const UiBuilder& ui, TilemapGroupCreator& land,
                                   TileMap_plant_controler& farm, std::function<void(host::GameObject&)> close);

/// What the panel's confirm button does: when the selected block can be started and the player
/// has a token, spends one and starts the construction, in one store commit; nothing is spent
/// when nothing would start, and nothing starts when the token could not be spent.
void comprarBloque(TilemapGroupCreator& land, FichasDisplayManager& fichas);

}  // namespace layout::farm
