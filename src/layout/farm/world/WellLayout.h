#pragma once
// The well on the farm map (Pozo), on a meadow cell of its own between the two top-left pens: a
// tap while it
// is ready adds water ("+ 25" floats under the water counter, with the well's own sound), and
// its child AguaAble (the water in the well and the bubble over it) shows while it is ready.
#include "host/core/Vec.h"

namespace host {
class GameObject;
}
class SumarAgua;
class AnimSumOro;

namespace layout {
class SceneAssets;
}

namespace layout::farm {

class WorldPictures;
struct FarmHud;

/// The meadow cell the well stands on: off the plot grid, in the one-cell strip between the pens
/// (-4..-3, 7..8) and (-1..0, 7..8), which it touches only at the corners of its cell, so its
/// picture covers no pen.
inline constexpr int kWellCellX = -2, kWellCellY = 9;
/// Where the well stands, in world units: in its cell on the farm's grid of 2 x 1 isometric
/// cells, a little below the cell's centre, so its roof and bubble stay clear of the coin
/// counter above it.
inline constexpr host::Vec3 kWellAt{(kWellCellX - kWellCellY) * 1.0f, (kWellCellX + kWellCellY) * 0.5f - 0.25f, 0};

/// Builds the well under the farm's root and wires it to the HUD's counters.
SumarAgua& buildWell(host::GameObject& farmRoot, const WorldPictures& pictures, const SceneAssets& assets,
                     const FarmHud& hud);

}  // namespace layout::farm
