#pragma once
// The missions on the farm: the HUD's missions button (BotonMisiones, with the mark
// MarcaMisiones while a reward waits) and the missions screen over the farm (PantallaMisiones:
// the list ListaMisiones of entries in progress, each with its claim button, then the
// completed ones; the close control BotonCerrarMisiones). Entries are named after their
// mission: EntradaMision<Id> with ReclamarMision<Id>, or EntradaMisionCompletada<Id>.
#include <functional>

namespace host {
class Button;
class GameObject;
}  // namespace host
class AnimSumOro;
class MenuMisiones;
class UIManager;

namespace layout::farm {

class UiBuilder;

struct MissionsLayout {
  host::GameObject* screen = nullptr;  ///< PantallaMisiones, hidden at the start
  host::Button* hudButton = nullptr;   ///< BotonMisiones
  MenuMisiones* menu = nullptr;
  std::function<void()> close;         ///< what the close control does
};

/// Builds the missions screen on the screens' canvas `screens` and its button on the HUD
/// `hud` (under the HUD's blocker, so a screen over the map covers it). `close` hides a screen
/// and clears the screen flags; coin gains float on `coinLabels`.
MissionsLayout buildMissionsMenu(host::GameObject& screens, host::GameObject& hud, const UiBuilder& ui,
                                 UIManager& manager, std::function<void(host::GameObject&)> close,
                                 AnimSumOro& coinLabels);

}  // namespace layout::farm
