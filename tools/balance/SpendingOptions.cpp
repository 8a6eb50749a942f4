/*
 * Builds the list of offers afresh on each call from the player's record, the counters, the land
 * and the pens, and marks which are affordable and which are goals. The one thing kept between
 * calls is the set of animal kinds seen, which grows and is never cleared. Without a player the
 * list is empty, so no goal is in reach.
 */
#include "SpendingOptions.h"

#include <fmt/format.h>
#include <algorithm>

#include "FarmCounters.h"
#include "PlotViews.h"
#include "animals/AnimalsControler.h"
#include "farm/Fertilizante.h"
#include "layout/content/AnimalCatalogue.h"
#include "progression/UpgradeType.h"
#include "store/PlayerEntityRepository.h"

namespace balance {

std::vector<Offer> SpendingOptions::now() {
  std::vector<Offer> out;
  const std::optional<Player> player =
      PlayerEntityRepository::Instance().GetPlayer(PlayerEntityRepository::DefaultPlayerId);
  if (!player) return out;
  const Counters c = readCounters(game_);
  static constexpr std::pair<UpgradeType, const char*> kUpgrades[] = {
      {UpgradeType::Agua, "Pozo"}, {UpgradeType::Barco, "Barco"}, {UpgradeType::Mina, "Mina"}};
  for (const auto& [type, name] : kUpgrades) {
    const std::int32_t level = Mejoras::NivelDe(*player, type);
    // The price is asked for with the current level but the offer names the next one: at level 1
    // it reads "nivel 2". An upgrade without a price is not offered.
    if (const std::optional<std::int32_t> price = Mejoras::Precio(type, level))
      out.push_back({fmt::format("{} nivel {}", name, level + 1), fmt::format("${}", *price), c.coins >= *price, true});
  }
  if (blockForSale(game_.land())) out.push_back({"terreno", "1 ficha", player->PiezasDes > 0, true});

  const AnimalsControler& pens = game_.pens();
  bool emptyPen = false;
  // No early exit at the first empty pen: every pen must be looked at so that kindsHad_ is
  // complete before the goals are marked below.
  for (const auto& [cell, animal] : pens.AnimalLDB) {
    if (animal.TipoAnimal == 0)
      emptyPen = true;
    else
      kindsHad_.insert(animal.TipoAnimal);
  }
  if (emptyPen)
    for (const auto& a : layout::farm::animalCatalogue())
      if (a.nivelDesbloqueo <= c.level)
        out.push_back({a.name, fmt::format("${}", a.precio), c.coins >= a.precio, !kindsHad_.contains(a.type)});
  for (const std::int32_t id : {1, 2})
    if (const std::optional<Fertilizante> f = Fertilizante::Buscar(id))
      out.push_back({fmt::format("Fertilizante {}", id), fmt::format("${}", f->precio), c.coins >= f->precio, false});
  return out;
}

bool SpendingOptions::goalWithinReach() {
  const std::vector<Offer> offers = now();
  return std::any_of(offers.begin(), offers.end(), [](const Offer& o) { return o.goal && o.affordable; });
}

}  // namespace balance
