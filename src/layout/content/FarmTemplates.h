#pragma once
// The farm's templates and the animations they play:
//   SenalAgua, SenalCosecha, SenalMarchito  signs over a plot (tag "Señal"): the copy stands one
//        world unit above the plot's centre, where the farm controller looks for it, and its
//        picture hangs back down over the plant, bobbing gently
//   Fertilizante1, Fertilizante2  the sparkles of a fertilized plot (tag "Particula")
//   Moneda   the coin of a harvest: one of four hops ("AnimacionSelector" 0 to 3), spinning,
//        then it removes itself; it plays the harvest sound
//   EtiquetaSuma, EtiquetaResta  the floating "+ $25" / "- 5" labels: they rise and fade for
//        1.3 real seconds and remove themselves
// and the counters' refusal shake (trigger "NOHAY", with the event "Rechazo" at its start).
#include "host/animation/AnimatorController.h"
#include "host/scene/Template.h"

namespace layout {
class SceneAssets;
}

namespace layout::farm {

class WorldPictures;

/// Names of the sign copies (the hint bar tells the signs apart by them).
inline constexpr const char* kWaterSignName = "SenalAgua";
inline constexpr const char* kHarvestSignName = "SenalCosecha";
inline constexpr const char* kWitheredSignName = "SenalMarchito";
/// The event of the refusal shake that its sound listens for.
inline constexpr const char* kRefusalEvent = "Rechazo";
/// Drawing layers of the world, bottom to top.
inline constexpr int kGroundLayer = 0, kCropLayer = 1, kSignLayer = 2, kCoinLayer = 3;

struct FarmTemplates {
  host::Template waterSign, harvestSign, witheredSign;
  host::Template fertilizer1, fertilizer2;
  host::Template coin;
  host::Template gainLabel, lossLabel;
  /// The counters' shake; shared by the coin and the water counter.
  host::ControllerPtr counterShake;
};

/// Builds every template: world pictures from `world`, the labels' pictures, fonts and the
/// sounds from `assets` (shared by all copies).
FarmTemplates makeFarmTemplates(const SceneAssets& assets, const WorldPictures& world);

/// The coin's animations: "Espera", then one of "Salto0" .. "Salto3".
host::ControllerPtr makeCoinController(const WorldPictures& world);

}  // namespace layout::farm
