#pragma once
// The farm's HUD, on its own screen canvas "HUD" (1280 x 720 reference):
//   top left   the coin counter (ContadorOro, "$" + coins) and the water counter (ContadorAgua),
//              each a pill that shakes on a refusal, with the floating gain and loss labels
//              rising below them (AnimaO, AnimaA)
//   top right  level and experience (Experiencia: TextLevel "nivel: N", TextExperience
//              "XP: E/T" and the bar) and the pause button (BotonPausa, pressable also while
//              a screen is open)
//   bottom     the help line (BarraAyuda) with the button that ends planting mode
//   over all   the blocker (BloqueoHUD) that dims the farm and the HUD while a screen is open
#include <functional>

#include "host/scene/ObjectRef.h"

namespace host {
class Button;
class GameObject;
class Scene;
}  // namespace host
class AnimSumOro;

namespace layout::farm {

class FarmHintBar;
class UiBuilder;
struct FarmTemplates;

struct FarmHud {
  host::GameObject* root = nullptr;
  AnimSumOro* coinCounter = nullptr;   ///< ContadorOro: shakes
  AnimSumOro* coinLabels = nullptr;    ///< AnimaO: coin gains and losses
  AnimSumOro* waterCounter = nullptr;  ///< ContadorAgua: shakes
  AnimSumOro* waterLabels = nullptr;   ///< AnimaA: water gains and losses
  FarmHintBar* hint = nullptr;
  host::Button* pauseButton = nullptr;
  host::Button* endPlantingButton = nullptr;
};

/// Builds the HUD. `onPause` runs on the pause button, `onEndPlanting` on the button that ends
/// planting mode.
FarmHud buildFarmHud(host::Scene& scene, const UiBuilder& ui, const FarmTemplates& templates,
                     std::function<void()> onPause, std::function<void()> onEndPlanting);

}  // namespace layout::farm
