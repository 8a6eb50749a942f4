#include "Economics.h"

#include <algorithm>
#include <cmath>

namespace balance {
namespace {

// Each tap of a look takes two frames (down, up), so the second action of a look comes a
// fraction of a second after the first; a crop watered then asks that much later.
constexpr double kActionSeconds = 2.0 / 60.0;

// The first look at or after `t` for a player who looks at multiples of `cadence`. A look that
// comes the very instant something asks sees it (the game checks the sign before the tap).
double nextLook(double t, double cadence) {
  if (cadence <= 0) return t;
  return std::ceil(t / cadence - 1e-9) * cadence;
}

}  // namespace

int wellYield(int wellLevel) {
  switch (wellLevel) {
    case 1: return 50;
    case 2: return 100;
    case 3: return 300;
    default: return 25;
  }
}

Cycle cropCycle(const layout::farm::CropContent& crop, double cadenceSeconds) {
  Cycle c;
  const double phase = crop.tiempoDeEspera / kTimeScale;
  double watered = kActionSeconds;  // planted by the first tap of a look at time 0
  for (int fase = 1; fase < crop.numFases; ++fase) {
    const double asks = watered + phase;
    const double look = nextLook(asks, cadenceSeconds);
    if (look - asks >= kWitherSeconds) {
      // Withered before anyone looked: cleared at the look after it withered.
      c.withers = true;
      c.seconds = nextLook(asks + kWitherSeconds, cadenceSeconds) + kActionSeconds;
      c.coins = kClearingCoins - crop.precio;
      return c;
    }
    watered = look + kActionSeconds;
    c.water += kWaterPerWatering;
  }
  // Ripe with the last watering: the same look harvests and plants again.
  c.seconds = watered + 2 * kActionSeconds;
  c.coins = crop.ganancia - crop.precio;
  c.experience = 10;
  return c;
}

Cycle animalCycle(const layout::farm::AnimalContent& animal, double cadenceSeconds) {
  Cycle c;
  const double phase = animal.tiempoFase / kTimeScale;
  double fed = kActionSeconds;
  for (int fase = 0; fase < animal.numFases; ++fase) fed = nextLook(fed + phase, cadenceSeconds) + kActionSeconds;
  // The ready sign comes the frame after the last feeding; the next look releases it and buys
  // the next animal.
  c.seconds = nextLook(fed + 1.0 / 60.0, std::max(cadenceSeconds, 1.0 / 60.0)) + 2 * kActionSeconds;
  c.coins = animal.ganancia - animal.precio - animal.numFases * animal.valorAlimento;
  c.experience = animal.experiencia;
  return c;
}

double wellWaterPerMinute(const FarmMeans& means) {
  const double period = nextLook(kWellSeconds, means.cadenceSeconds) + kActionSeconds;
  return wellYield(means.wellLevel) * 60.0 / period;
}

double cropProfitPerMinute(const layout::farm::CropContent& crop, const FarmMeans& means) {
  const Cycle c = cropCycle(crop, means.cadenceSeconds);
  const double byPlots = means.plots * c.coins * 60.0 / c.seconds;
  if (c.coins <= 0 || c.water == 0) return byPlots;
  const double byWater = wellWaterPerMinute(means) / c.water * c.coins;
  return std::min(byPlots, byWater);
}

double animalProfitPerMinute(const layout::farm::AnimalContent& animal, double cadenceSeconds) {
  const Cycle c = animalCycle(animal, cadenceSeconds);
  return c.coins * 60.0 / c.seconds;
}

const layout::farm::CropContent* bestCrop(int level, const FarmMeans& means) {
  const layout::farm::CropContent* best = nullptr;
  double bestProfit = 0;
  for (const auto& crop : layout::farm::cropCatalogue()) {
    if (crop.nivelRequerido > level) continue;
    const double p = cropProfitPerMinute(crop, means);
    if (!best || p > bestProfit) {
      best = &crop;
      bestProfit = p;
    }
  }
  return best;
}

const layout::farm::AnimalContent* bestAnimal(int level, double cadenceSeconds) {
  const layout::farm::AnimalContent* best = nullptr;
  double bestProfit = 0;
  for (const auto& animal : layout::farm::animalCatalogue()) {
    if (animal.nivelDesbloqueo > level) continue;
    const double p = animalProfitPerMinute(animal, cadenceSeconds);
    if (!best || p > bestProfit) {
      best = &animal;
      bestProfit = p;
    }
  }
  return best;
}

}  // namespace balance
