#pragma once
// The short notices that answer a tap, on their own screen canvas AvisosBreves, over the HUD and
// the screens (a refusal made from a picker is read over the picker):
//   AvisoParcela  over the tapped plot: how long a growing crop still needs before it asks for
//                 water ("Falta 4.2s.", real seconds), or why locked land cannot be opened
//   AvisoMonedas  under the coin counter, with its shake: "No tienes monedas suficientes"
//   AvisoAgua     under the water counter, with its shake: "No tienes agua suficiente"
// Each stays readable for a moment, rises and fades, and then is hidden with its text emptied.
// The game's components only announce (the farm controller's OnAunNoPideAgua, the land
// controller's OnTerrenoCerrado, the counters' OnNoHay); this file turns that into words. It
// also gives the help line the water counter and the well, so it can say where water comes from
// when there is none.
#include <optional>
#include <string>

#include "farm/TilemapGroupCreator.h"

namespace host {
class Scene;
}
class SumarAgua;
class TileMap_plant_controler;

namespace layout::farm {

class FloatingNotice;
class UiBuilder;
struct FarmHud;

struct FarmNotices {
  FloatingNotice* plot = nullptr;
  FloatingNotice* coins = nullptr;
  FloatingNotice* water = nullptr;
};

inline constexpr const char* kNotEnoughCoinsText = "No tienes monedas suficientes";
inline constexpr const char* kNotEnoughWaterText = "No tienes agua suficiente";

/// The notice over a crop that does not ask for water yet: "Falta 4.2s." with the real seconds
/// until it asks, from the growth time still missing (game seconds of growth), the plot's growth
/// multiplier and the game time scale (the farm's 60 while it stands still). Rounded up to a
/// tenth, so it never says 0.0 while the crop still waits.
std::string waitNotice(float growthLeft, float multiplier, float timeScale);

/// Why a tap on locked land opened nothing; for land being built, with the real seconds left
/// when they are known (the plot's TiempoDesbloqueo).
std::string closedLandNotice(MotivoCerrado why, std::optional<float> buildLeft);

/// Builds the canvas with the three notices and wires the farm controller, the land controller,
/// the HUD's counters and its help line (with the well) to them.
FarmNotices buildFarmNotices(host::Scene& scene, const UiBuilder& ui, TileMap_plant_controler& farm,
                             TilemapGroupCreator& land, const FarmHud& hud, SumarAgua& well);

}  // namespace layout::farm
