#pragma once
// The animals on the farm: the animal layer with twelve pens beside the fields (four along the
// right-hand edge of the land and one further out, three along the top left, two at the bottom
// right and two at the bottom left), their animals
// (hidden until bought), the pens controller with the animal catalogue, the barn (tap it for the
// inventory), and the two screens PanelCorral (the shop of an empty pen) and PanelGranero (the
// barn's inventory) on their own canvas. docs/layout.md ("Los animales") lists every name.
#include <vector>

#include "store/CellPos.h"

namespace host {
class GameObject;
class Scene;
}  // namespace host
class AnimalsControler;
class LevelSystem;
class UIManager;

namespace layout::farm {

class BackKeyRouter;
class PurchaseConfirmation;
class UiBuilder;
class WorldPictures;
struct FarmHud;

struct AnimalsLayout {
  AnimalsControler* pens = nullptr;
  host::GameObject* penPanel = nullptr;
  host::GameObject* barnPanel = nullptr;
  host::GameObject* barn = nullptr;
};

/// The cells of every pen, in the order of the pens; the first cell of each is its key.
std::vector<std::vector<CellPos>> penCells();
/// The barn's cell on its own tile layer (same grid as the plot map).
CellPos barnCell();

/// Builds it all under the farm's root `farmRoot`, wired to the HUD's coin counter and labels,
/// the level system and the screen manager; the back key closes its two screens. The pen
/// panel's "Comprar" asks `purchase` with the animal and its price before it buys.
AnimalsLayout buildAnimals(host::Scene& scene, const UiBuilder& ui, const WorldPictures& pictures,
                           host::GameObject& farmRoot, const FarmHud& hud, LevelSystem& levels, UIManager& manager,
                           BackKeyRouter& back, PurchaseConfirmation& purchase);

}  // namespace layout::farm
