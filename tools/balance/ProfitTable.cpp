/*
 * Turns two played sessions into the rows of the profit table. For each level, meansAt looks up
 * what each player's farm had, and the economics functions price every open crop and animal with
 * it.
 */
#include "ProfitTable.h"

namespace balance {

FarmMeans meansAt(const SessionResult& session, int level) {
  FarmMeans m{8, 0, cadenceOf(session.style)};
  for (const MeansAtLevel& l : session.levels) {
    // Relies on levels being in rising order. A session that stopped at level 4 keeps its level 4
    // means for level 6.
    if (l.level > level) break;
    m.plots = l.plots;
    m.wellLevel = l.wellLevel;
  }
  return m;
}

std::vector<ProfitRow> profitTable(const SessionResult& careful, const SessionResult& casual, int topLevel) {
  std::vector<ProfitRow> rows;
  for (int level = 1; level <= topLevel; ++level) {
    const FarmMeans a = meansAt(careful, level), b = meansAt(casual, level);
    const auto* bestA = bestCrop(level, a);
    const auto* bestB = bestCrop(level, b);
    for (const auto& crop : layout::farm::cropCatalogue()) {
      if (crop.nivelRequerido > level) continue;
      // Best is matched by address, so bestCrop must point into the same catalogue entries this
      // loop walks.
      rows.push_back({"crop", crop.name, level, cropProfitPerMinute(crop, a), cropProfitPerMinute(crop, b),
                      bestA == &crop, bestB == &crop, cropCycle(crop, b.cadenceSeconds).withers});
    }
    // Animals are priced per pen, so only the cadence matters here, not plots or well.
    const auto* animalA = bestAnimal(level, a.cadenceSeconds);
    const auto* animalB = bestAnimal(level, b.cadenceSeconds);
    for (const auto& animal : layout::farm::animalCatalogue()) {
      if (animal.nivelDesbloqueo > level) continue;
      rows.push_back({"animal", animal.name, level, animalProfitPerMinute(animal, a.cadenceSeconds),
                      animalProfitPerMinute(animal, b.cadenceSeconds), animalA == &animal, animalB == &animal, false});
    }
  }
  return rows;
}

}  // namespace balance
