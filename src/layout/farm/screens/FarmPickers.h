#pragma once
// The two pickers the plant-or-fertilize panel leads to, on the farm's screens canvas:
//   SeleccionadorSemilla       a card per crop: its price, the real seconds each phase grows, what
//                              a harvest pays in coins and experience, the level that opens it;
//                              the chosen card wears an outline and a check mark
//   SeleccionadorFertilizante  a card per fertilizer: price, growth factor and how long it lasts;
//                              a press asks ConfirmarCompra before anything is spent
// Both hang from the top of the screen below the HUD's row of counters (coins, water, level),
// so they never hide what the player has; PanelBesidePlot moves them sideways off the plot.
#include <cstdint>
#include <functional>
#include <string>

namespace host {
class GameObject;
}
class TileMap_plant_controler;

namespace layout::farm {

class PurchaseConfirmation;
class UiBuilder;

/// Canvas units between the screen's top and a picker's top: the HUD's counters stand above,
/// and the picker's close control, which pokes 16 units out of its frame, stays clear of the
/// level counter's medal hanging below its pill.
inline constexpr float kPickerTop = -96;

host::GameObject& buildSeedPicker(host::GameObject& canvas, const UiBuilder& ui, TileMap_plant_controler& farm,
                                  const std::function<void(host::GameObject&)>& close);
host::GameObject& buildFertilizerPicker(host::GameObject& canvas, const UiBuilder& ui, TileMap_plant_controler& farm,
                                        const std::function<void(host::GameObject&)>& close,
                                        PurchaseConfirmation& purchase);

/// Game seconds as the real seconds a player waits at the farm's time scale: "10 s", "12,5 s".
std::string realSecondsText(float gameSeconds);
/// A growth factor as the cards write it: "×1,5", "×2".
std::string factorText(float factor);

}  // namespace layout::farm
