#pragma once
// What each plot of the farm wants, as its sign shows it (the drop, the basket, the dry leaf)
// or its bare earth, and which block of land is for sale: the one reading of the plots that
// every balance player chooses from.
#include <optional>
#include <vector>

#include "store/CellPos.h"

class TileMap_plant_controler;
class TilemapGroupCreator;

namespace balance {

enum class PlotWants : unsigned char { Nothing, Planting, Water, Harvest, Clearing };

struct PlotView {
  CellPos cell;
  PlotWants wants = PlotWants::Nothing;
  int wateringsLeft = 0;  ///< before it is ripe (a crop in the ground that has not withered)
  float thirst = 0;       ///< game seconds since it asked
  /// A crop in the ground that will still ask for water: not ripe, not withered.
  bool growing() const { return wateringsLeft > 0 && wants != PlotWants::Clearing; }
};

/// The plots the player owns (land bought and built) and can use, in the farm's order; a plot
/// whose seed names no crop wants nothing.
std::vector<PlotView> plotViews(const TileMap_plant_controler& farm);
/// How many plots the player owns, tilled or planted.
int plotsOwned(const TileMap_plant_controler& farm);
/// Where to tap for the first block of land for sale (locked, beside land already owned), in
/// the land's order; none when every such block is bought.
std::optional<CellPos> blockForSale(const TilemapGroupCreator& land);

}  // namespace balance
