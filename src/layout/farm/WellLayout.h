#pragma once
// The well on the farm map (Pozo), on the meadow above the farm's left corner: a tap while it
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

/// Where the well stands, in world units (off the plot grid, on the meadow).
inline constexpr host::Vec3 kWellAt{-10.5f, 2.6f, 0};

/// Builds the well under the farm's root and wires it to the HUD's counters.
SumarAgua& buildWell(host::GameObject& farmRoot, const WorldPictures& pictures, const SceneAssets& assets,
                     const FarmHud& hud);

}  // namespace layout::farm
