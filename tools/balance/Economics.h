#pragma once
// What a crop or an animal earns a player per real minute, from the catalogues and the game's
// fixed rules (three waterings of 5 water per crop, a crop withers 1000 game seconds after it
// asks, the well's yield by level and its wait of 1000 game seconds), for a player who looks at
// the farm every `cadenceSeconds` real seconds (a careful player: a fraction of a second; a
// casual one: 20). The balance players choose with it and the report's table prints it.
#include <cstdint>
#include <string>
#include <vector>

#include "layout/content/AnimalCatalogue.h"
#include "layout/content/CropCatalogue.h"

namespace balance {

/// The farm's time scale: one real second is this many game seconds.
inline constexpr double kTimeScale = 60.0;
/// Real seconds a thirsty crop waits before it withers (the game's 1000 game seconds).
inline constexpr double kWitherSeconds = 1000.0 / kTimeScale;
/// Real seconds the well needs between two uses.
inline constexpr double kWellSeconds = 1000.0 / kTimeScale;
/// Water of one watering (outside rain and drought) and coins for clearing a withered crop.
inline constexpr int kWaterPerWatering = 5;
inline constexpr int kClearingCoins = 5;

/// Water the well gives per use at an upgrade level (0 to 3).
int wellYield(int wellLevel);

/// One plot (or pen) worked by a player of a cadence, over one cycle from planting (buying) to
/// the next planting.
struct Cycle {
  double seconds = 0;    ///< real seconds the plot is busy
  int coins = 0;         ///< coins earned minus spent over the cycle
  int water = 0;         ///< water spent
  int experience = 0;    ///< experience earned
  bool withers = false;  ///< the crop withers before it is watered (the cycle ends in clearing)
};

/// A crop's cycle for a player looking every `cadenceSeconds`.
Cycle cropCycle(const layout::farm::CropContent& crop, double cadenceSeconds);
/// An animal's cycle (a hungry animal waits; nothing withers in a pen).
Cycle animalCycle(const layout::farm::AnimalContent& animal, double cadenceSeconds);

/// What a farm can do with its land and its well at one moment.
struct FarmMeans {
  int plots = 8;      ///< tilled plots
  int wellLevel = 0;  ///< 0 to 3
  double cadenceSeconds = 0.5;
};

/// Water the well gives per real minute to a player of this cadence (it is used at the first
/// look after it is ready).
double wellWaterPerMinute(const FarmMeans& means);

/// Coins per real minute of the whole farm planted with one crop: bounded by the plots (each
/// busy for a cycle) and by the well's water (a cycle needs its water).
double cropProfitPerMinute(const layout::farm::CropContent& crop, const FarmMeans& means);
/// Coins per real minute of one pen with this animal.
double animalProfitPerMinute(const layout::farm::AnimalContent& animal, double cadenceSeconds);

/// The crop that earns most per minute at `level` with these means (only crops whose level is
/// reached); nullptr when none is open.
const layout::farm::CropContent* bestCrop(int level, const FarmMeans& means);
/// The animal that earns most per minute and pen at `level`; nullptr when none is open.
const layout::farm::AnimalContent* bestAnimal(int level, double cadenceSeconds);

}  // namespace balance
