#include "layout/content/FarmGround.h"

#include "farm/ParcelaMap.h"

namespace layout::farm {

bool inBuyableBlock(int x, int y) {
  // The blocks cover x from -6 to 3 and y from -6 to 5.
  return x >= ParcelaMap::kMinX + 1 && x <= ParcelaMap::kMaxX && y >= ParcelaMap::kMinY &&
         y <= ParcelaMap::kMaxY - 1;
}

Ground startingGround(int x, int y) {
  if (!inBuyableBlock(x, y)) return Ground::Meadow;
  for (const auto& corner : kStartBlocks)
    if (x >= corner[0] && x <= corner[0] + 1 && y >= corner[1] && y <= corner[1] + 1) return Ground::Farmland;
  return Ground::Locked;
}

}  // namespace layout::farm
