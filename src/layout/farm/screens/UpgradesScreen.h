#pragma once
// The upgrades screen (Tienda), opened by the shop button BotonTienda at the HUD's bottom right:
// one row each for the well, the boat and the mine, with the level stars (EstrellasPozo,
// EstrellasBarco, EstrellasMina), the price of the next level (PrecioPozo, PrecioBarco,
// PrecioMina, "Max" at the top) and a buy button (BotonMejorarPozo, BotonMejorarBarco,
// BotonMejorarMina) that asks ConfirmarCompra with the next level's price and, on "Comprar",
// buys it or shakes the coin counter when the coins are short; the player's unlock
// tokens; and the close button BotonCerrarTienda. The screen sets both screen flags while
// it is open.
#include <functional>

namespace host {
class GameObject;
}
class SumarAgua;
class UIManager;

namespace layout::farm {

class PurchaseConfirmation;
class UiBuilder;
struct FarmHud;

/// Builds the screen (hidden) on the screens' canvas, with the well's buy button calling
/// `well`, and the shop button on the HUD (under the HUD blocker). `close` hides a screen and
/// clears the screen flags; `purchase` asks before each upgrade is bought.
host::GameObject& buildUpgradesScreen(host::GameObject& screensCanvas, const UiBuilder& ui, const FarmHud& hud,
                                      SumarAgua& well, UIManager& manager,
                                      std::function<void(host::GameObject&)> close, PurchaseConfirmation& purchase);

}  // namespace layout::farm
