#pragma once
// The daily streak on the farm: the screen PantallaRacha with its seven day slots
// (BotonesRecompensas/DiaRacha1 .. DiaRacha7, each with the day, its coins and its claim button
// BotonRacha1 .. BotonRacha7) and the close control BotonCerrarRacha, which can be pressed once
// the day's reward is claimed. The streak itself decides at the farm's start whether to show it.
#include <functional>

namespace host {
class GameObject;
}
class AnimSumOro;
class RachaLogica;

namespace layout::farm {

class UiBuilder;

struct StreakLayout {
  host::GameObject* screen = nullptr;  ///< PantallaRacha, hidden until a day is offered
  RachaLogica* streak = nullptr;
  std::function<void()> close;         ///< the close control: only once the day is claimed
};

/// Builds the streak screen on the screens' canvas `screens`; `close` hides a screen and clears
/// the flags; coin gains float on `coinLabels`.
StreakLayout buildStreakScreen(host::GameObject& screens, const UiBuilder& ui, std::function<void(host::GameObject&)> close,
                               AnimSumOro& coinLabels);

}  // namespace layout::farm
