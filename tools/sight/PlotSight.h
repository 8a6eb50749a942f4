#pragma once
// Where on the screen a player sees a plot of the farm, for the programs that tap the farm as a
// player does (the tests and the balance players): a search from a middle point outwards for a
// pixel that the farm reads as that plot, as a finger looks for a clear spot of it.
#include <optional>

#include "host/core/Vec.h"
#include "store/CellPos.h"

namespace host {
class Camera;
}
class TileMap_plant_controler;

namespace sight {

/// The first whole pixel, from `middle` outwards over the world box of half-size `half` in
/// rings of a tenth of it, at which the farm sees plot `plot` (TileMap_plant_controler::
/// CeldaVista), and also `margin` pixels left, right, above and below it (0: the pixel alone).
/// None when no such pixel is in the box.
std::optional<host::Vec2> firstPointShowing(const host::Camera& camera, const TileMap_plant_controler& farm,
                                            const CellPos& plot, host::Vec3 middle, host::Vec2 half, float margin = 0);

}  // namespace sight
