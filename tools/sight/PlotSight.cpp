/*
 * Searches a plot's area from its middle outward for a whole screen pixel where the farm sees that
 * plot, with the four points at the margin around it seeing it too when a margin is given.
 */
#include "PlotSight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "farm/TileMap_plant_controler.h"
#include "host/camera/Camera.h"

namespace sight {

std::optional<host::Vec2> firstPointShowing(const host::Camera& camera, const TileMap_plant_controler& farm,
                                            const CellPos& plot, host::Vec3 middle, host::Vec2 half, float margin) {
  const host::Vec2 around[] = {{0, 0}, {-margin, 0}, {margin, 0}, {0, -margin}, {0, margin}};
  const std::size_t checks = margin > 0 ? std::size(around) : 1;
  for (int ring = 0; ring <= 9; ++ring)
    for (int i = -ring; i <= ring; ++i)
      for (int j = -ring; j <= ring; ++j) {
        // Only the border of each square is new, the inside was tried by smaller rings: ring 2
        // tests 16 of its 25 points. Ring 9 reaches 0.9 of the half size, short of the edge.
        if (std::max(std::abs(i), std::abs(j)) != ring) continue;
        const host::Vec2 p = camera.worldToScreen(middle + host::Vec3(half.x * i / 10.0f, half.y * j / 10.0f, 0));
        // The whole pixel a tap lands on.
        const host::Vec2 at{std::floor(p.x), std::floor(p.y)};
        const bool seen =
            std::all_of(around, around + checks, [&](host::Vec2 d) { return farm.CeldaVista(at + d) == plot; });
        if (seen) return at;
      }
  return std::nullopt;
}

}  // namespace sight
