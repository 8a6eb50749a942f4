#pragma once
// The screens over the farm, on the screen canvas "Pantallas" (drawn over the HUD):
//   PanelPlantarOFertilizar  opened by a tap on a free plot: plant, fertilize, or close
//   SeleccionadorSemilla     the seed picker: a button per crop (usable from its level), then
//                            "Plantar" plants the chosen crop on the plot and keeps planting mode
//   SeleccionadorFertilizante  the two fertilizers for the plot (both pickers: FarmPickers.h)
//   PantallaNivel            the level-up screen: PanelNivel, an invisible layer with the banner
//                            CintaNivel under the counters (the crop it unlocks); a tap beside
//                            the banner closes it
//   PantallaPausa            the pause screen: game time stands still until "Continuar" or a tap
//                            beside its panel
// and, on the canvas "Avisos" over everything, the message box AvisoPartida; between the two,
// the purchase question ConfirmarCompra (PurchaseConfirmation.h).
// Every screen that sets the screen flags clears them on the way back (its close controls call
// UIManager's CloseUI and UnlockMovUI; a press outside the three farm panels closes them too).
#include <functional>
#include <string>

#include "host/scene/ObjectRef.h"

namespace host {
class GameObject;
class Scene;
}  // namespace host
class LevelUpUI;
class TileMap_plant_controler;
class UIManager;

namespace layout::farm {

class PurchaseConfirmation;
class UiBuilder;

struct FarmScreens {
  host::GameObject* plantPanel = nullptr;
  host::GameObject* seedPicker = nullptr;
  host::GameObject* fertilizerPicker = nullptr;
  host::GameObject* levelPanel = nullptr;
  LevelUpUI* levelUp = nullptr;
  host::GameObject* pause = nullptr;
  /// A column beside the pause panel, on its right, a stack from the panel's top down: a button
  /// added here (ui.textButton(*pauseButtons, NAME, TEXT, at({0.5f, 1}, {0, 0}, {280, 60}), ...))
  /// goes below the others; nothing else on the pause screen moves.
  host::GameObject* pauseButtons = nullptr;
  host::GameObject* notice = nullptr;  ///< AvisoPartida, hidden when there is nothing to say
  /// ConfirmarCompra: every purchase of more than a few coins asks it first.
  PurchaseConfirmation* purchase = nullptr;

  /// Hides a screen that set the flags and clears them (its close button's work).
  std::function<void(host::GameObject&)> close;
};

/// Builds the screens for `farm` (whose screen references the caller sets from the result),
/// all hidden. `notice`, when not empty, is shown in AvisoPartida from the start.
FarmScreens buildFarmScreens(host::Scene& scene, const UiBuilder& ui, TileMap_plant_controler& farm,
                             UIManager& screens, const std::string& notice);

}  // namespace layout::farm
