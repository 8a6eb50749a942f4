#pragma once
// The ground of the farm's plot map when a farm begins. The grid is x from -7 to 3 and y from -6
// to 6 (the farm controller's 143 plots). Land is bought later in 2 x 2 blocks whose corners
// are x in {-6, -4, -2, 0, 2} and y in {-6, -4, ..., 4}; the column x = -7 and the row y = 6
// belong to no block and stay meadow for good.
//
// A new farm starts with two blocks tilled, corners (-2, -2) and (-2, 0): eight plots in the
// middle of the land, touching locked blocks on every side (docs/content.md says why).
#include <cstdint>

namespace layout::farm {

enum class Ground : std::uint8_t {
  Farmland,  ///< tilled and unlocked from the start (the farm controller's greenTile)
  Locked,    ///< a plot of a block that can be bought later
  Meadow,    ///< the edge that is no block's: grass for good
};

/// Corners of the blocks tilled at the start.
inline constexpr int kStartBlocks[][2] = {{-2, -2}, {-2, 0}};

/// The ground of cell (x, y) of the grid at the start of a new farm.
Ground startingGround(int x, int y);
/// True when (x, y) lies in one of the 2 x 2 blocks that land is bought by.
bool inBuyableBlock(int x, int y);

}  // namespace layout::farm
