#pragma once
// The farm's clock on the HUD, a pill under the level and experience: a dial with its two hands
// (Reloj, AgujaMinutos, AgujaHoras) and the time and day beside it (TextoReloj,
// "12:00 PM" / "Día 1"). The clock's ManejoHora sets the farm's time scale of 60 when it
// first becomes active.
namespace host {
class GameObject;
}

namespace layout::farm {

class UiBuilder;

/// Builds the clock on the HUD canvas `hud`.
void buildClockDial(host::GameObject& hud, const UiBuilder& ui);

}  // namespace layout::farm
